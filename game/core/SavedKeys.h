#pragma once

#include <string>

#include "engine/runtime/GraphicsPrefs.h"
#include "game/core/CommonInfo.h"

namespace gw {

class World;

// Every key the game keeps in the settings store, with its one type and its one default. All reads
// and writes of the game go through these, so a default can never differ between two readers.
//
// Writers' rules:
//   - a count changes by one read-modify-write with the key's default (`Add`): the first change
//     of a never-written key starts from the default;
//   - flags store exactly 1 for on or unlocked (and "autoShoot" 0 for off);
//   - a level-progress key only rises (`RaiseLevelProgress`);
//   - the four layout keys of a control are written together (`WriteLayout`).
struct IntKey {
  const char* name;
  int32_t defaultValue;
};
struct FloatKey {
  const char* name;
  float defaultValue;
};
struct TextKey {
  const char* name;
  const char* defaultValue;
};

namespace SavedKeys {

inline constexpr IntKey Coins{CommonInfo::COINS, 0};
inline constexpr IntKey Medkits{CommonInfo::MEDKITS_COUNT, 3};
inline constexpr IntKey Grenades{CommonInfo::GRENADE_COUNT, FpsSettings::kGrenadeCountDefault};
inline constexpr IntKey AutoShoot{CommonInfo::AUTO_SHOOT, 0};
inline constexpr FloatKey Volume{CommonInfo::VOL, 1.0f};
inline constexpr FloatKey Sensitivity{CommonInfo::SENSITIVITY, FpsSettings::kSensitivityDefault};
inline constexpr IntKey CurrentWeapon{CommonInfo::CURRENT_WEAPON,
                                      FpsSettings::kCurrentWeaponDefault};
inline constexpr IntKey FirstTime{CommonInfo::FIRST_TIME, 0};
inline constexpr TextKey PlayerName{CommonInfo::PLAYER_NAME, "No Name"};
inline constexpr IntKey CurrentAvatar{CommonInfo::CURRENT_AVATAR, 0};
inline constexpr IntKey TotalKills{CommonInfo::TOTAL_KILLS, 0};
// Display settings, read by the window too (GraphicsPrefs); the size's default is the window's.
inline constexpr IntKey ScreenWidth{GraphicsPrefs::kWidth, 1280};
inline constexpr IntKey ScreenHeight{GraphicsPrefs::kHeight, 720};
inline constexpr IntKey Fullscreen{GraphicsPrefs::kFullscreen, 0};
inline constexpr IntKey GraphicsQuality{GraphicsPrefs::kQuality, GraphicsPrefs::kDefaultQuality};
inline constexpr FloatKey FieldOfView{GraphicsPrefs::kFieldOfView,
                                      GraphicsPrefs::kDefaultFieldOfView};
inline constexpr IntKey ColorBlindTints{GraphicsPrefs::kColorBlindTints, 0};
// 1: the story briefings are also written on screen while they are spoken.
inline constexpr IntKey Subtitles{"subtitles", 1};

int32_t Read(const World& world, IntKey key);
float Read(const World& world, FloatKey key);
std::string Read(const World& world, TextKey key);
void Write(const World& world, IntKey key, int32_t value);
void Write(const World& world, FloatKey key, float value);
void Write(const World& world, TextKey key, const std::string& value);
// One read-modify-write; returns the stored result.
int32_t Add(const World& world, IntKey key, int32_t delta);

// Unlock flag of a weapon: its `weaponName` itself. 0 locked, 1 unlocked; only 1 is written.
std::string UnlockFlagKey(const std::string& weaponName);
int32_t ReadUnlockFlag(const World& world, const std::string& weaponName);
void WriteUnlocked(const World& world, const std::string& weaponName);

// Videos still to watch before a weapon unlocks: "rewardedWeapons" + `weaponName`, with the
// weapon's `rewardToWatch` as default.
std::string VideosNeededKey(const std::string& weaponName);
int32_t ReadVideosNeeded(const World& world, const WeaponInfo& weapon);
// One watched video: the count goes down by 1; at 0 or less the weapon unlocks in the same step.
int32_t CountWatchedVideo(const World& world, const WeaponInfo& weapon);

// Levels unlocked in one list: scene name + mode text + monster text, no separator; default 1.
std::string LevelProgressKey(const std::string& sceneName, const std::string& mode,
                             const std::string& monster);
int32_t ReadLevelProgress(const World& world, const std::string& sceneName, const std::string& mode,
                          const std::string& monster);
// Writes `levelsUnlocked` only when it is above the stored value; returns the stored result.
int32_t RaiseLevelProgress(const World& world, const std::string& sceneName,
                           const std::string& mode, const std::string& monster,
                           int32_t levelsUnlocked);

// Layout of one on-screen control, keyed by its object name N: N+"Size" (width as a multiple of
// its default width), N+"Trans" (group alpha), N+"x" and N+"y" (anchored position). A control
// never saved reads its own scene layout, passed in as the defaults.
struct ControlLayout {
  float size = 1;
  float alpha = 1;
  float x = 0;
  float y = 0;
};
std::string LayoutSizeKey(const std::string& controlName);
std::string LayoutTransKey(const std::string& controlName);
std::string LayoutXKey(const std::string& controlName);
std::string LayoutYKey(const std::string& controlName);
ControlLayout ReadLayout(const World& world, const std::string& controlName,
                         const ControlLayout& sceneLayout);
void WriteLayout(const World& world, const std::string& controlName, const ControlLayout& layout);

}  // namespace SavedKeys
}  // namespace gw
