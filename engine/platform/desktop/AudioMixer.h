#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/desktop/ClipSamples.h"

namespace gw {

// Our own mixer: the engine's audio system says once a frame what is playing (PlayingSounds) and
// the mixer plays it on the sound device's thread, summing every sound at its volume times the
// master gain and its share for each ear (placed sounds pan and fade with distance). The mixer
// keeps its own sample-exact position for each sound and only jumps when the engine's position
// drifts away (a restart, a seek). A sound that stops playing fades out over a few milliseconds,
// and volume changes glide, so neither clicks.
class AudioMixer {
 public:
  static constexpr double kResyncSeconds = 0.25;
  static constexpr int kRampFrames = 240;  // 5 ms at 48 kHz

  // Main thread, once a frame.
  void Update(const std::vector<PlayingSound>& sounds, float masterGain, ClipSampleCache& cache);
  // Any thread (the device's callback): writes `frames` interleaved stereo frames.
  void Mix(float* out, int frames);

  // The voices still sounding (for tests).
  size_t voiceCount() const;

 private:
  struct Voice {
    ObjectId source;
    const AudioClip* clip = nullptr;
    std::shared_ptr<const ClipSamples> samples;
    size_t clipFrames = 0;  // the clip's length; synthesized samples may be shorter and repeat
    double frame = 0;
    // Per ear, left then right: the gain now and where it glides to.
    float gain[2] = {0, 0};
    float target[2] = {0, 0};
    bool loop = false;
    bool reported = false;  // in the last Update
    bool ended = false;     // played to its end; kept while the engine still reports it
  };

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace gw
