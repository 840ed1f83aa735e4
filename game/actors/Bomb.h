#pragma once

#include "engine/core/Component.h"

namespace gw {

// A bomb zone. It counts itself into the level's bombs when it first becomes active; the player
// defuses it by standing in its trigger volume for `timeToDiffuse` seconds (the interface's defuse
// display counts the time, removes the bomb and wins the level at the last one). Leaving the zone
// cancels the defuse: every entry starts again from the full time.
class Bomb : public Component {
  GW_COMPONENT(Bomb)

 public:
  float timeToDiffuse = 0;
  // The defuse time handed to the display; always equal to `timeToDiffuse`.
  float timer = 0;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
