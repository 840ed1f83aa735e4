#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

namespace gw {

// The settings store of the current engine, for game code.
namespace Prefs {
inline SettingsStore& Store() {
  return Engine::Current()->store();
}
inline int32_t GetInt(const std::string& key, int32_t def) {
  return Store().GetInt(key, def);
}
inline float GetFloat(const std::string& key, float def) {
  return Store().GetFloat(key, def);
}
inline std::string GetString(const std::string& key, const std::string& def) {
  return Store().GetString(key, def);
}
inline void SetInt(const std::string& key, int32_t v) {
  Store().SetInt(key, v);
}
inline void SetFloat(const std::string& key, float v) {
  Store().SetFloat(key, v);
}
inline void SetString(const std::string& key, const std::string& v) {
  Store().SetString(key, v);
}
inline bool HasKey(const std::string& key) {
  return Store().HasKey(key);
}
}  // namespace Prefs

}  // namespace gw
