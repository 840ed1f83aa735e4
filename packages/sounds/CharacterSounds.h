#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/sounds/FootstepCounter.h"

namespace gw {

class AiAgent;
class AudioSource;

// What a computer-controlled character sounds like, placed where it stands: a groan now and
// then while it lives, a footfall every `stepLength` metres walked, the whoosh of each blow, the
// impact of each hit it takes and a last cry when it dies. It only listens to the agent, so it
// changes nothing the game does; an empty clip name keeps that sound silent.
class CharacterSounds : public Component {
  GW_COMPONENT(CharacterSounds)

 public:
  std::string groanClip = "zombie-groan";
  std::string stepClip = "footstep";
  std::string attackClip = "zombie-attack";
  std::string hitClip = "flesh-impact";
  std::string deathClip = "zombie-groan";
  // Seconds between groans, on average; each gap is drawn from half to one and a half of it.
  float groanInterval = 7;
  float stepLength = 0.9f;
  float volume = 1;
  // Farther than this the character is not heard.
  float hearingDistance = 35;

  void Describe(Describer& d) override;
  void Start() override;
  void LateUpdate() override;

 private:
  float NextGroanGap();

  Ref<AiAgent> agent_;
  Ref<AudioSource> source_;
  FootstepCounter steps_;
  float untilGroan_ = 0;
  float lastHealth_ = 0;
  int lastAttacks_ = 0;
  bool dead_ = false;
  uint32_t noise_ = 1;
};

}  // namespace gw
