/*
 * Holds a sound's settings and passes playback requests to the audio system of the object's world,
 * which keeps the playing state under this source's id. Enabling may start the clip and disabling
 * stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"

namespace gw {
// Looked up on each call, not cached. Null without a world or an audio service: requests then do
// nothing, isPlaying gives false and time gives 0.
AudioSystem* AudioSource::Audio() const {
  World* world = gameObject().worldIfAny();
  return world ? world->findService<AudioSystem>() : nullptr;
}

void AudioSource::Describe(Describer& d) {
  d.Field("clip", clip);
  d.Field("volume", volume);
  d.Field("loop", loop);
  d.Field("playOnAwake", playOnAwake);
  d.Field("spatialBlend", spatialBlend);
  d.Field("minDistance", minDistance);
  d.Field("maxDistance", maxDistance);
  d.Operation("Play", &AudioSource::Play);
  d.Operation("Stop", &AudioSource::Stop);
  d.Operation("Pause", &AudioSource::Pause);
  d.Operation("UnPause", &AudioSource::UnPause);
  // The casts pick one overload each; a bare member pointer would be ambiguous.
  d.Operation("PlayOneShot",
              static_cast<void (AudioSource::*)(AudioClipRef)>(&AudioSource::PlayOneShot));
  d.Operation("PlayOneShot",
              static_cast<void (AudioSource::*)(AudioClipRef, float)>(&AudioSource::PlayOneShot));
  d.Operation("isPlaying", &AudioSource::isPlaying);
  d.Operation("time", &AudioSource::time);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Ends the one-shots as well as the main sound.
  if (AudioSystem* audio = Audio()) audio->Stop(*this);
}

void AudioSource::Play() {
  // Returning here leaves a sound already playing untouched, whereas AudioSystem::Play with an
  // empty clip would first remove the main sound.
  if (!isActiveAndEnabled() || !clip) return;
  if (AudioSystem* audio = Audio()) audio->Play(*this, clip);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = Audio()) audio->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = Audio()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = Audio()) audio->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot) {
  PlayOneShot(std::move(oneShot), 1.0f);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  if (AudioSystem* audio = Audio()) audio->PlayOneShot(*this, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = Audio();
  return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
  AudioSystem* audio = Audio();
  return audio ? static_cast<float>(audio->PositionOf(*this)) : 0.0f;
}

}  // namespace gw
