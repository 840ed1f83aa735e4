/*
 * Registers the named event clips and plays them by name. A caller gets an AudioSource from
 * SourceFor and hands it to PlayClip, which asks the AudioSystem of the source's world for the
 * clip.
 */
#include "packages/sounds/SoundClips.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gw {

void RegisterSoundClips() {
  static constexpr std::pair<const char*, float> kClips[] = {
      {"shot-pistol", 0.35f},  {"shot-rifle", 0.5f},       {"shot-shotgun", 0.7f},
      {"shot-sniper", 1.0f},   {"shot-machinegun", 0.25f}, {"weapon-reload", 0.45f},
      {"footstep", 0.16f},     {"zombie-groan", 1.4f},     {"creature-growl", 1.0f},
      {"boss-roar", 1.6f},     {"zombie-attack", 0.35f},   {"flesh-impact", 0.18f},
      {"player-grunt", 0.35f}, {"pickup-coin", 0.4f},      {"pickup-item", 0.35f},
  };
  for (const auto& [name, length] : kClips) AudioSystem::RegisterClip(name, length);
}

void PlayClip(AudioSource& source, const std::string& clipName, float volumeScale) {
  // A disabled or inactive source stays silent, as does a world without an AudioSystem or a name
  // for which FindClip gives an empty reference.
  if (clipName.empty() || !source.isActiveAndEnabled()) return;
  AudioSystem* audio = source.gameObject().world().findService<AudioSystem>();
  if (!audio) return;
  if (AudioClipRef clip = audio->FindClip(clipName)) source.PlayOneShot(clip, volumeScale);
}

AudioSource& SourceFor(Component& owner, bool spatial, float maxDistance) {
  // A source already on the object is returned as it is, so `spatial` and `maxDistance` count only
  // when one is added here.
  if (auto* source = owner.GetComponent<AudioSource>()) return *source;
  auto* source = owner.gameObject().AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = spatial ? 1.0f : 0.0f;
  source->minDistance = 2;
  source->maxDistance = maxDistance;
  return *source;
}

}  // namespace gw
