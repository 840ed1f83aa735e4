#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace gw {

// The master volume of a world's audio, as game code reads and sets it.
namespace AudioListener {
inline float volume(const World& world) {
  return world.service<AudioSystem>().masterVolume;
}
inline void SetVolume(const World& world, float value) {
  world.service<AudioSystem>().masterVolume = value;
}
}  // namespace AudioListener

}  // namespace gw
