#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

struct AudioClip;

// A clip decoded for the mixer: interleaved stereo floats at the mixer's rate.
struct ClipSamples {
  static constexpr int kRate = 48000;
  std::vector<float> stereo;
  size_t frames() const { return stereo.size() / 2; }
};

// Decodes a WAV file (any format SDL reads) to the mixer's format; null, with the reason in
// `error`, when it cannot.
std::shared_ptr<const ClipSamples> DecodeWav(const std::string& path, std::string* error);

// The samples of every clip, made once: the clip's WAV file, or for a clip without one a sound
// synthesized from its name (ClipSynth.h). A file that cannot be decoded is reported once and
// synthesized instead, so a broken recording never silences the game.
class ClipSampleCache {
 public:
  std::shared_ptr<const ClipSamples> Get(const AudioClip& clip);

 private:
  // By name, file and length: clips of another engine's library may share an address.
  std::map<std::string, std::shared_ptr<const ClipSamples>> byClip_;
};

}  // namespace gw
