/*
 * Typed reads and writes of settings for game code, all forwarded to the one SettingsStore that
 * the given world offers as a service. The getters pass the caller's default on to the store.
 */
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace gw {

// The settings store of a world (a component passes `world()`), for game code.
namespace Prefs {
// Takes a const world even for the setters, since a write changes the store and not the world. The
// setters put no barrier on the store; Engine does that on focus loss, pause and quit.
inline SettingsStore& Store(const World& world) {
  return world.service<SettingsStore>();
}
inline int32_t GetInt(const World& world, const std::string& key, int32_t def) {
  return Store(world).GetInt(key, def);
}
inline float GetFloat(const World& world, const std::string& key, float def) {
  return Store(world).GetFloat(key, def);
}
inline std::string GetString(const World& world, const std::string& key, const std::string& def) {
  return Store(world).GetString(key, def);
}
inline void SetInt(const World& world, const std::string& key, int32_t v) {
  Store(world).SetInt(key, v);
}
inline void SetFloat(const World& world, const std::string& key, float v) {
  Store(world).SetFloat(key, v);
}
inline void SetString(const World& world, const std::string& key, const std::string& v) {
  Store(world).SetString(key, v);
}
inline bool HasKey(const World& world, const std::string& key) {
  return Store(world).HasKey(key);
}
}  // namespace Prefs

}  // namespace gw
