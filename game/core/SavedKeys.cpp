#include "game/core/SavedKeys.h"

#include "engine/core/Saturating.h"
#include "engine/store/Prefs.h"

namespace gw::SavedKeys {

int32_t Read(IntKey key) {
  return Prefs::GetInt(key.name, key.defaultValue);
}
float Read(FloatKey key) {
  return Prefs::GetFloat(key.name, key.defaultValue);
}
std::string Read(TextKey key) {
  return Prefs::GetString(key.name, key.defaultValue);
}
void Write(IntKey key, int32_t value) {
  Prefs::SetInt(key.name, value);
}
void Write(FloatKey key, float value) {
  Prefs::SetFloat(key.name, value);
}
void Write(TextKey key, const std::string& value) {
  Prefs::SetString(key.name, value);
}

int32_t Add(IntKey key, int32_t delta) {
  int32_t value = SaturatingAdd(Read(key), delta);
  Write(key, value);
  return value;
}

std::string UnlockFlagKey(const std::string& weaponName) {
  return weaponName;
}

int32_t ReadUnlockFlag(const std::string& weaponName) {
  return Prefs::GetInt(UnlockFlagKey(weaponName), 0);
}

void WriteUnlocked(const std::string& weaponName) {
  Prefs::SetInt(UnlockFlagKey(weaponName), 1);
}

std::string VideosNeededKey(const std::string& weaponName) {
  return std::string(CommonInfo::REWARDED_WEAPON) + weaponName;
}

int32_t ReadVideosNeeded(const WeaponInfo& weapon) {
  return Prefs::GetInt(VideosNeededKey(weapon.weaponName), weapon.rewardToWatch);
}

int32_t CountWatchedVideo(const WeaponInfo& weapon) {
  int32_t left = SaturatingAdd(ReadVideosNeeded(weapon), -1);
  Prefs::SetInt(VideosNeededKey(weapon.weaponName), left);
  if (left <= 0) WriteUnlocked(weapon.weaponName);
  return left;
}

std::string LevelProgressKey(const std::string& sceneName, const std::string& mode,
                             const std::string& monster) {
  return sceneName + mode + monster;
}

int32_t ReadLevelProgress(const std::string& sceneName, const std::string& mode,
                          const std::string& monster) {
  return Prefs::GetInt(LevelProgressKey(sceneName, mode, monster), 1);
}

int32_t RaiseLevelProgress(const std::string& sceneName, const std::string& mode,
                           const std::string& monster, int32_t levelsUnlocked) {
  int32_t stored = ReadLevelProgress(sceneName, mode, monster);
  if (levelsUnlocked <= stored) return stored;
  Prefs::SetInt(LevelProgressKey(sceneName, mode, monster), levelsUnlocked);
  return levelsUnlocked;
}

std::string LayoutSizeKey(const std::string& controlName) {
  return controlName + "Size";
}
std::string LayoutTransKey(const std::string& controlName) {
  return controlName + "Trans";
}
std::string LayoutXKey(const std::string& controlName) {
  return controlName + "x";
}
std::string LayoutYKey(const std::string& controlName) {
  return controlName + "y";
}

ControlLayout ReadLayout(const std::string& controlName, const ControlLayout& sceneLayout) {
  return {Prefs::GetFloat(LayoutSizeKey(controlName), sceneLayout.size),
          Prefs::GetFloat(LayoutTransKey(controlName), sceneLayout.alpha),
          Prefs::GetFloat(LayoutXKey(controlName), sceneLayout.x),
          Prefs::GetFloat(LayoutYKey(controlName), sceneLayout.y)};
}

void WriteLayout(const std::string& controlName, const ControlLayout& layout) {
  Prefs::SetFloat(LayoutSizeKey(controlName), layout.size);
  Prefs::SetFloat(LayoutTransKey(controlName), layout.alpha);
  Prefs::SetFloat(LayoutXKey(controlName), layout.x);
  Prefs::SetFloat(LayoutYKey(controlName), layout.y);
}

}  // namespace gw::SavedKeys
