/*
 * Turns the engine's per-frame list of sounds into voices and mixes them on the device's thread.
 * Update matches the list to existing voices and sets target gains; Mix moves the actual gains and
 * positions and marks voices that ran out, which a later Update removes once they are no longer
 * reported. One mutex guards the voice list, so Mix never sees a half-made update.
 */
#include "engine/platform/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gw {

void AudioMixer::Update(const std::vector<PlayingSound>& sounds, float masterGain,
                        ClipSampleCache& cache) {
  // Decoding happens here, outside the lock, so the device thread never waits on it.
  std::vector<std::shared_ptr<const ClipSamples>> decoded;
  decoded.reserve(sounds.size());
  for (const PlayingSound& s : sounds)
    decoded.push_back(s.clip ? cache.Get(*s.clip.get()) : nullptr);

  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) v.reported = false;
  float master = std::isfinite(masterGain) ? std::max(0.0f, masterGain) : 0.0f;
  for (size_t i = 0; i < sounds.size(); ++i) {
    const PlayingSound& s = sounds[i];
    if (!decoded[i]) continue;
    double reportedFrame = s.position * ClipSamples::kRate;
    auto clipFrames = static_cast<size_t>(std::max(0.0f, s.clip.length()) * ClipSamples::kRate);
    // The same sound as before: same source and clip, close to where the mixer has it.
    Voice* match = nullptr;
    // At most 12000 frames away (0.25 s at 48 kHz); of several candidates the nearest wins. A
    // larger jump finds no match, so a new voice fades in there while the old one fades out.
    double best = kResyncSeconds * ClipSamples::kRate;
    for (Voice& v : voices_) {
      // A voice already claimed in this pass is skipped, so two plays of one clip from one source
      // keep separate voices.
      if (v.reported || v.source != s.source || v.clip != s.clip.get()) continue;
      double distance = std::fabs(v.frame - reportedFrame);
      // A loop's end and start are neighbours: in a clip of 48000 frames, a voice at 47900 and a
      // report of 100 are 200 apart, not 47800.
      if (v.loop && clipFrames > 0)
        distance = std::min(distance, static_cast<double>(clipFrames) - distance);
      if (distance <= best) {
        best = distance;
        match = &v;
      }
    }
    float volume = std::isfinite(s.volume) ? std::max(0.0f, s.volume) : 0.0f;
    if (!match) {
      voices_.push_back(Voice{s.source,
                              s.clip.get(),
                              decoded[i],
                              clipFrames,
                              reportedFrame,
                              {0, 0},
                              {0, 0},
                              s.loop,
                              false,
                              false});
      match = &voices_.back();
    }
    match->reported = true;
    match->loop = s.loop;
    auto ear = [](float share) {
      return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    };
    match->target[0] = volume * master * ear(s.ears.left);
    match->target[1] = volume * master * ear(s.ears.right);
  }
  for (Voice& v : voices_)
    if (!v.reported) v.target[0] = v.target[1] = 0;
  // Voices that are silent and no longer wanted go; ended ones go once the engine lets go too.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.reported && (v.ended || (v.gain[0] <= 0 && v.gain[1] <= 0));
  });
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  constexpr float kStep = 1.0f / kRampFrames;
  for (Voice& v : voices_) {
    size_t available = v.samples->frames();
    // With no samples the remainder below would divide by zero.
    if (v.ended || available == 0 || v.clipFrames == 0) {
      v.ended = true;
      continue;
    }
    for (int i = 0; i < frames; ++i) {
      for (int c = 0; c < 2; ++c) {
        // Each gain moves at most 1/240 per frame towards its target and stops exactly on it, so 0
        // to 0.5 takes 120 frames.
        if (v.gain[c] < v.target[c])
          v.gain[c] = std::min(v.target[c], v.gain[c] + kStep);
        else if (v.gain[c] > v.target[c])
          v.gain[c] = std::max(v.target[c], v.gain[c] - kStep);
      }
      if (!v.reported && v.gain[0] <= 0 && v.gain[1] <= 0) break;
      if (v.frame >= static_cast<double>(v.clipFrames)) {
        if (!v.loop) {
          v.ended = true;
          break;
        }
        // fmod rather than a reset to zero keeps the overshoot: 48000.5 in a clip of 48000 goes on
        // at 0.5.
        v.frame = std::fmod(v.frame, static_cast<double>(v.clipFrames));
      }
      // Synthesized stand-ins may be shorter than their clip: they repeat.
      size_t at = static_cast<size_t>(v.frame) % available;
      out[2 * i] += v.samples->stereo[2 * at] * v.gain[0];
      out[2 * i + 1] += v.samples->stereo[2 * at + 1] * v.gain[1];
      v.frame += 1;
    }
  }
  for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Voices fading out still count; ended ones do not, though they may still be in the list.
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

}  // namespace gw
