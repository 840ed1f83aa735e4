#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace gw {

// Plays one clip at a time on its object, plus any number of one-shots over it. Playing counts
// real time, so a sound plays on while the time scale is 0. Deactivating the object or disabling
// the source stops it; with `playOnAwake` it starts again on every activation.
class AudioSystem;

class AudioSource : public Component {
  GW_COMPONENT(AudioSource)

 public:
  // Takes effect at the next Play: a sound already playing keeps its clip.
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  // 0: heard alike wherever it plays (music, the interface); 1: placed at this object, quieter
  // with distance and panned to its side of the listener.
  float spatialBlend = 0;
  // A placed sound plays at full volume up to `minDistance` and falls silent at `maxDistance`.
  float minDistance = 1;
  float maxDistance = 50;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts `clip` from its beginning, replacing the main sound. Does nothing on an inactive or
  // disabled source, or without a clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` over whatever plays; it does not count for isPlaying and ignores `loop`.
  void PlayOneShot(AudioClipRef oneShot);
  void PlayOneShot(AudioClipRef oneShot, float volumeScale);

  // The main sound is playing: for its clip's length in real time, or until stopped when looping.
  bool isPlaying() const;
  // Seconds into the main sound's clip.
  float time() const;

 private:
  AudioSystem* Audio() const;  // the audio of this source's world, when it has one
};

}  // namespace gw
