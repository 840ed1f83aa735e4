/*
 * Puts typed keys and their defaults between the game and Prefs. Fixed keys carry their default
 * with them, while keys for weapons, levels and control layouts are built from names at each call.
 * Reading never stores the default, so an entry appears only with its first write.
 */
#include "game/core/SavedKeys.h"

#include "engine/core/Saturating.h"
#include "engine/runtime/Prefs.h"

namespace gw::SavedKeys {

int32_t Read(const World& world, IntKey key) {
  return Prefs::GetInt(world, key.name, key.defaultValue);
}
float Read(const World& world, FloatKey key) {
  return Prefs::GetFloat(world, key.name, key.defaultValue);
}
std::string Read(const World& world, TextKey key) {
  return Prefs::GetString(world, key.name, key.defaultValue);
}
void Write(const World& world, IntKey key, int32_t value) {
  Prefs::SetInt(world, key.name, value);
}
void Write(const World& world, FloatKey key, float value) {
  Prefs::SetFloat(world, key.name, value);
}
void Write(const World& world, TextKey key, const std::string& value) {
  Prefs::SetString(world, key.name, value);
}

// The sum saturates instead of wrapping at the int32_t limits. Medkits default to 3, so adding 5
// to a never-written key stores and returns 8.
int32_t Add(const World& world, IntKey key, int32_t delta) {
  int32_t value = SaturatingAdd(Read(world, key), delta);
  Write(world, key, value);
  return value;
}

// The bare name shares one key space with the fixed keys, so a weapon must not be called, say,
// "coins".
std::string UnlockFlagKey(const std::string& weaponName) {
  return weaponName;
}

int32_t ReadUnlockFlag(const World& world, const std::string& weaponName) {
  return Prefs::GetInt(world, UnlockFlagKey(weaponName), 0);
}

void WriteUnlocked(const World& world, const std::string& weaponName) {
  Prefs::SetInt(world, UnlockFlagKey(weaponName), 1);
}

std::string VideosNeededKey(const std::string& weaponName) {
  return std::string(CommonInfo::REWARDED_WEAPON) + weaponName;
}

int32_t ReadVideosNeeded(const World& world, const WeaponInfo& weapon) {
  return Prefs::GetInt(world, VideosNeededKey(weapon.weaponName), weapon.rewardToWatch);
}

// With `rewardToWatch` 2 and nothing stored, the first video stores 1 and the second stores 0 and
// sets the unlock flag. Further videos take the count below zero and write the same flag again.
int32_t CountWatchedVideo(const World& world, const WeaponInfo& weapon) {
  int32_t left = SaturatingAdd(ReadVideosNeeded(world, weapon), -1);
  Prefs::SetInt(world, VideosNeededKey(weapon.weaponName), left);
  if (left <= 0) WriteUnlocked(world, weapon.weaponName);
  return left;
}

// Progress is tied to the exact texts: after a scene is renamed, its list is looked up under a new
// key and reads 1 again.
std::string LevelProgressKey(const std::string& sceneName, const std::string& mode,
                             const std::string& monster) {
  return sceneName + mode + monster;
}

int32_t ReadLevelProgress(const World& world, const std::string& sceneName, const std::string& mode,
                          const std::string& monster) {
  return Prefs::GetInt(world, LevelProgressKey(sceneName, mode, monster), 1);
}

int32_t RaiseLevelProgress(const World& world, const std::string& sceneName,
                           const std::string& mode, const std::string& monster,
                           int32_t levelsUnlocked) {
  int32_t stored = ReadLevelProgress(world, sceneName, mode, monster);
  // Replaying an early level cannot lower progress: with 4 stored, a call with 3 writes nothing
  // and returns 4. On a never-written key a call with 1 also writes nothing, because the default
  // is already 1.
  if (levelsUnlocked <= stored) return stored;
  Prefs::SetInt(world, LevelProgressKey(sceneName, mode, monster), levelsUnlocked);
  return levelsUnlocked;
}

// The suffixes are part of the saved data: changing one, even its case, would send that control
// back to its scene layout.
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

// Each value falls back on its own, so a missing entry takes the scene's value while the other
// three keep what was saved.
ControlLayout ReadLayout(const World& world, const std::string& controlName,
                         const ControlLayout& sceneLayout) {
  return {Prefs::GetFloat(world, LayoutSizeKey(controlName), sceneLayout.size),
          Prefs::GetFloat(world, LayoutTransKey(controlName), sceneLayout.alpha),
          Prefs::GetFloat(world, LayoutXKey(controlName), sceneLayout.x),
          Prefs::GetFloat(world, LayoutYKey(controlName), sceneLayout.y)};
}

void WriteLayout(const World& world, const std::string& controlName, const ControlLayout& layout) {
  Prefs::SetFloat(world, LayoutSizeKey(controlName), layout.size);
  Prefs::SetFloat(world, LayoutTransKey(controlName), layout.alpha);
  Prefs::SetFloat(world, LayoutXKey(controlName), layout.x);
  Prefs::SetFloat(world, LayoutYKey(controlName), layout.y);
}

}  // namespace gw::SavedKeys
