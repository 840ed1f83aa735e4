/*
 * Connects the mixer to SDL: opening starts the audio subsystem, then the device, and from then on
 * SDL's audio thread pulls sound through the callback until the object is destroyed. The mixer is
 * held by reference and must outlive the device.
 */
#include "engine/platform/desktop/AudioDevice.h"

#include <SDL2/SDL.h>

namespace gw {

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice(mixer));
  SDL_AudioSpec want{};
  want.freq = ClipSamples::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: the mixer writes exactly this format and SDL converts for the hardware.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->device_ = id;
  // SDL opens devices paused, so the callback first runs from here on, once the object is
  // complete.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  // Closing first stops the callback, which uses this object.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "?";
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is two four-byte floats: 8192 bytes make 1024 frames.
  device->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace gw
