#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "packages/sounds/SoundClips.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw::test {

// A headless engine with the game's event sounds registered, and what it is playing by name.
struct SoundsFixture : EngineFixture {
  SoundsFixture() { RegisterSoundClips(); }

  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const PlayingSound& s : engine.audio().PlayingSounds()) names.push_back(s.clip.name());
    return names;
  }
  bool IsPlaying(const std::string& clip) {
    std::vector<std::string> names = Playing();
    return std::find(names.begin(), names.end(), clip) != names.end();
  }
};

}  // namespace gw::test
