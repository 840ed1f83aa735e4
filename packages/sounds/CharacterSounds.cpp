/*
 * Finds a character's sound cues by comparing the agent's health, attack count and death flag with
 * what the previous frame left. Start takes the first values and the audio source; without a
 * source or an agent, LateUpdate does nothing.
 */
#include "packages/sounds/CharacterSounds.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "packages/ai/AiAgent.h"
#include "packages/sounds/SoundClips.h"

namespace gw {
void CharacterSounds::Describe(Describer& d) {
  d.Field("groanClip", groanClip);
  d.Field("stepClip", stepClip);
  d.Field("attackClip", attackClip);
  d.Field("hitClip", hitClip);
  d.Field("deathClip", deathClip);
  d.Field("groanInterval", groanInterval);
  d.Field("stepLength", stepLength);
  d.Field("volume", volume);
  d.Field("hearingDistance", hearingDistance);
}

void CharacterSounds::Start() {
  agent_ = GetComponent<AiAgent>();
  source_ = &SourceFor(*this, true, hearingDistance);
  steps_.Reset(transform().position());
  if (AiAgent* agent = agent_.Get()) {
    lastHealth_ = agent->health;
    lastAttacks_ = agent->attacksMade;
  }
  // Seeded from where the character appeared: the world's random generator is the game's own,
  // and drawing from it here would change what the game does.
  Vector3 p = transform().position();
  // Setting the lowest bit keeps the seed from being zero.
  noise_ = static_cast<uint32_t>(std::fabs(p.x * 73.0f + p.z * 151.0f + p.y * 19.0f) * 977.0f) | 1u;
  untilGroan_ = NextGroanGap();
}

// Steps a private generator and uses its upper 24 bits as a share from 0 up to, but not including,
// 1. An interval of 7 gives gaps from 3.5 to just under 10.5 seconds.
float CharacterSounds::NextGroanGap() {
  noise_ = noise_ * 1664525u + 1013904223u;
  float share = static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 24);
  return groanInterval * (0.5f + share);
}

void CharacterSounds::LateUpdate() {
  AudioSource* source = source_.Get();
  AiAgent* agent = agent_.Get();
  if (!source || !agent || dead_) return;
  float dt = world().clock().deltaTime();

  // Death plays once, as dead_ stops all later updates. The hit clip is played here because the
  // return skips the health comparison below.
  if (agent->isDead) {
    dead_ = true;
    PlayClip(*source, hitClip, volume);
    PlayClip(*source, deathClip, volume);
    return;
  }
  if (agent->health < lastHealth_) PlayClip(*source, hitClip, volume);
  lastHealth_ = agent->health;
  if (agent->attacksMade != lastAttacks_) PlayClip(*source, attackClip, volume);
  lastAttacks_ = agent->attacksMade;

  if (steps_.Walk(transform().position(), stepLength)) PlayClip(*source, stepClip, volume * 0.6f);

  // With an interval of 0 or less the countdown does not even run.
  if (groanInterval > 0 && (untilGroan_ -= dt) <= 0) {
    untilGroan_ = NextGroanGap();
    PlayClip(*source, groanClip, volume);
  }
}

}  // namespace gw
