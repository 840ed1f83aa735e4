#pragma once

#include <cstdint>

namespace gw {

// The keys of the settings store that the player package reads, with their defaults. The game
// writes the same keys (its menus and in-match interface) and takes names and defaults from here,
// so the two can never disagree.
namespace FpsSettings {

// The gameplay index of the weapon the player starts a level with.
inline constexpr const char* kCurrentWeaponKey = "currentWeapon";
inline constexpr int32_t kCurrentWeaponDefault = 15;
// Grenades in stock; a throw spends one.
inline constexpr const char* kGrenadeCountKey = "grenadeCount";
inline constexpr int32_t kGrenadeCountDefault = 3;
// The look speed, both axes.
inline constexpr const char* kSensitivityKey = "sensitivity";
inline constexpr float kSensitivityDefault = 3.0f;

}  // namespace FpsSettings
}  // namespace gw
