#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop/AudioMixer.h"

namespace gw {

// The sound device, fed by the mixer from SDL's audio thread: 48 kHz stereo floats. SDL picks
// the driver (SDL_AUDIODRIVER=dummy gives a silent device for CI).
class AudioDevice {
 public:
  // Null, with the reason in `error`, when no device opens; the game then runs silent.
  static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string* error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  std::string driver() const;

 private:
  AudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, unsigned char* stream, int bytes);

  AudioMixer& mixer_;
  unsigned device_ = 0;
};

}  // namespace gw
