#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialGain.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class AudioSource;

// One sound being heard, as the mixer of a runtime with a sound device reads it.
struct PlayingSound {
  ObjectId source;
  AudioClipRef clip;
  float volume = 1;     // the source's volume times the one-shot scale; the master volume is apart
  double position = 0;  // seconds into the clip
  bool loop = false;
  Vector3 worldPosition;
  SpatialSettings spatial;
  // The share of the volume for each ear, where the listener is (plain stereo without one).
  StereoGain ears;
};

// The clip library, what every audio source is playing and the master volume. Playback counts
// real time: audio does not stop when the time scale is 0. The engine calls Advance once a frame
// with the frame's real duration; headless runs only keep the books, a desktop runtime mixes
// PlayingSounds() into its device.
class AudioSystem {
 public:
  // The master volume as the player set it; the mix treats anything below 0 (or not a number)
  // as silence.
  float masterVolume = 1;
  float masterGain() const { return masterVolume > 0 ? masterVolume : 0.0f; }

  // A clip that exists without a file (tones and stand-ins the runtime synthesizes), for every
  // engine in the process. A WAV file of the same name takes precedence.
  static void RegisterClip(const std::string& name, float lengthSeconds);
  // Clip names become file names: only plain names are accepted, never paths.
  static bool IsValidClipName(std::string_view name);

  // Where WAV files are looked up; by default `<assetDir>/sounds` of the current engine.
  void SetSoundDirectory(std::string directory) { soundDirectory_ = std::move(directory); }

  // The clip of that name, loaded once per library; empty with the reason in `error` when
  // neither a WAV file nor a synthesized clip has that name, or the file is unreadable.
  AudioClipRef FindClip(const std::string& name, std::string* error = nullptr);

  // Playback, on behalf of AudioSource. A source has one main sound (Play replaces it) and any
  // number of one-shots on top.
  void Play(const AudioSource& source, AudioClipRef clip);
  void PlayOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale);
  void Stop(const AudioSource& source);  // the main sound and the one-shots
  void SetPaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;  // the main sound
  double PositionOf(const AudioSource& source) const;

  void Advance(float unscaledSeconds);

  // Where placed sounds are heard from; the engine sets it to the main camera every frame, and
  // without a listener every sound plays as plain stereo.
  void SetListener(std::optional<AudioListenerPose> listener) { listener_ = listener; }
  const std::optional<AudioListenerPose>& listener() const { return listener_; }

  // Every sound of a live source that is playing and not paused, in the order started.
  std::vector<PlayingSound> PlayingSounds() const;

 private:
  struct Voice {
    Ref<const AudioSource> source;
    AudioClipRef clip;
    float volumeScale = 1;
    double position = 0;
    bool oneShot = false;
    bool paused = false;
  };
  const Voice* MainVoiceOf(const AudioSource& source) const;
  Voice* MainVoiceOf(const AudioSource& source);
  std::string SoundDirectory() const;

  std::vector<Voice> voices_;
  std::map<std::string, AudioClipRef> library_;
  std::optional<std::string> soundDirectory_;
  std::optional<AudioListenerPose> listener_;
};

}  // namespace gw
