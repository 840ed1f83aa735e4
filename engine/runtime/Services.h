#pragma once

#include <string>

#include "engine/runtime/Engine.h"

namespace gw {

// Short forms for game code: each reads the current engine's service, so game code never holds
// an engine of its own.
namespace Time {
inline float deltaTime() {
  return Engine::Current()->clock().deltaTime();
}
inline float unscaledDeltaTime() {
  return Engine::Current()->clock().unscaledDeltaTime();
}
inline double time() {
  return Engine::Current()->clock().time();
}
inline double unscaledTime() {
  return Engine::Current()->clock().unscaledTime();
}
inline float timeScale() {
  return Engine::Current()->clock().timeScale();
}
inline void SetTimeScale(float scale) {
  Engine::Current()->clock().SetTimeScale(scale);
}
inline uint64_t frameCount() {
  return Engine::Current()->clock().frameCount();
}
}  // namespace Time

namespace SceneManager {
inline bool LoadSceneAsync(const std::string& name) {
  return Engine::Current()->LoadScene(name);
}
inline bool LoadSceneAsync(int buildIndex) {
  return Engine::Current()->LoadScene(buildIndex);
}
inline const std::string& ActiveSceneName() {
  return Engine::Current()->activeScene().name();
}
inline int ActiveSceneBuildIndex() {
  return Engine::Current()->activeScene().buildIndex();
}
}  // namespace SceneManager

namespace RandomRange {
// Integers exclude the upper bound: Int(15, n) gives 15..n-1.
inline int Int(int min, int maxExclusive) {
  return Engine::Current()->random().RangeInt(min, maxExclusive);
}
// Floats include both ends.
inline float Float(float min, float maxInclusive) {
  return Engine::Current()->random().RangeFloat(min, maxInclusive);
}
}  // namespace RandomRange

inline void Destroy(GameObject* object, float delaySeconds = 0) {
  Engine::Current()->Destroy(object, delaySeconds);
}
inline void DontDestroyOnLoad(GameObject* object) {
  Engine::Current()->DontDestroyOnLoad(object);
}

}  // namespace gw
