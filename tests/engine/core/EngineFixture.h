#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/RecordingPlatform.h"

namespace gw::test {

// A headless engine with an in-memory store and a recording platform, stepped by hand.
struct EngineFixture {
  RecordingPlatform platform;
  MemoryStore store;
  Engine engine{EngineConfig{&platform, &store, 1}};

  void Frames(int n) { engine.StepFrames(n); }
};

}  // namespace gw::test
