#pragma once

#include <string>

namespace gw {

class AudioSource;
class Component;

// The game's event sounds, synthesized by the runtime that mixes them (a WAV file of the same
// name under assets/sounds takes precedence). Registered once at start-up, before scenes load.
void RegisterSoundClips();

// Plays the clip of that name over whatever `source` plays; an empty or unknown name plays
// nothing, since a missing sound must never stop the game.
void PlayClip(AudioSource& source, const std::string& clipName, float volumeScale = 1);

// The audio source of `owner`'s object, added (silent until asked) when it has none; placed in
// the world when `spatial`.
AudioSource& SourceFor(Component& owner, bool spatial, float maxDistance);

}  // namespace gw
