#pragma once

#include "engine/core/Component.h"
#include "engine/data/EventList.h"

namespace gw {

// A win zone: when the player walks into its trigger volume it takes the objective's minimap
// marker off and runs the actions bound to `onTriggerEvent`, every time the player enters.
// GameWin is meant to be bound there (or to any other event list): in a story level it turns the
// level into a clear-the-level level and wins at once when no enemy is left; with `instantWin` it
// wins after `waitTimeToWinLevel` seconds whatever the mode and whatever enemies are left.
class GameWinTrigger : public Component {
  GW_COMPONENT(GameWinTrigger)

 public:
  bool instantWin = false;
  float waitTimeToWinLevel = 0;
  EventList onTriggerEvent;

  void Describe(Describer& d) override;
  void OnTriggerEnter(Collider& other) override;

  void GameWin();
  Routine WaitThenWin();
};

}  // namespace gw
