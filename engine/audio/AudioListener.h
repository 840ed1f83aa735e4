#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace gw {

// The master volume of the current engine, as game code reads and sets it.
namespace AudioListener {
inline float volume() {
  return Engine::Current()->audio().masterVolume;
}
inline void SetVolume(float value) {
  Engine::Current()->audio().masterVolume = value;
}
}  // namespace AudioListener

}  // namespace gw
