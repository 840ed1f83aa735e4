/*
 * Gives the mixer a clip as stereo floats, read from its WAV file or else synthesized.
 * ClipSampleCache::Get looks a clip up by its key; on a miss it calls DecodeWav if the clip has a
 * path, and SynthesizeClip if there is still no result. Whichever result comes first is stored and
 * shared with later callers.
 */
#include "engine/platform/desktop/ClipSamples.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/desktop/ClipSynth.h"

namespace gw {

std::shared_ptr<const ClipSamples> DecodeWav(const std::string& path, std::string* error) {
  SDL_AudioSpec wavSpec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavSpec, &buffer, &length)) {
    if (error) *error = "cannot decode '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavSpec.format, wavSpec.channels, wavSpec.freq, AUDIO_F32SYS, 2,
                        ClipSamples::kRate) < 0) {
    SDL_FreeWAV(buffer);
    if (error) *error = "cannot convert '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate form, len_mult times
  // the input, and not just the input.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = "cannot convert '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  auto samples = std::make_shared<ClipSamples>();
  // len_cvt is the size in bytes after conversion; the work buffer may be longer, and its rest is
  // not sound.
  samples->stereo.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
  std::memcpy(samples->stereo.data(), work.data(), samples->stereo.size() * sizeof(float));
  return samples;
}

std::shared_ptr<const ClipSamples> ClipSampleCache::Get(const AudioClip& clip) {
  // A reference into the map, so that the assignments below store the result.
  auto& slot = byClip_[clip.name + '\n' + clip.path + '\n' + std::to_string(clip.length)];
  if (slot) return slot;
  if (!clip.path.empty()) {
    std::string error;
    slot = DecodeWav(clip.path, &error);
    if (!slot) Log::Warning("Sound clip '" + clip.name + "' is synthesized instead: " + error);
  }
  if (!slot) slot = SynthesizeClip(clip.name, clip.length);
  return slot;
}

}  // namespace gw
