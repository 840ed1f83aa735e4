#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/RecordingPlatform.h"

namespace gw::test {

// A headless engine with an in-memory store and a recording platform, stepped by hand. Fixtures
// that need another seed or asset folder (the test data) pass them on.
struct EngineFixture {
  explicit EngineFixture(uint64_t seed = 1, std::string assetDir = GW_ASSET_DIR)
      : engine{EngineConfig{&platform, &store, seed, std::move(assetDir)}} {}

  RecordingPlatform platform;
  MemoryStore store;
  Engine engine;

  void Frames(int n) { engine.StepFrames(n); }

  // The component T of the object at `path`; a missing one fails the test (the exception is
  // reported by the test runner) instead of reading through a null.
  template <class T>
  T& Found(const std::string& path) {
    GameObject* object = engine.FindPath(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("no such component at '" + path + "'");
    return *component;
  }
};

}  // namespace gw::test
