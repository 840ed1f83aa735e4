#pragma once

#include "engine/core/Component.h"
#include "engine/data/EventList.h"

namespace gw {

// A win zone: when the player enters its trigger volume it removes its minimap marker and runs
// `onTriggerEvent`, where the designer binds GameWin. In a story level GameWin switches the
// clearing rule on and wins at once when no enemy is left; with `instantWin` it also wins after
// `waitTimeToWinLevel` seconds, in any mode.
class GameWinTrigger : public Component {
  GW_COMPONENT(GameWinTrigger)

 public:
  bool instantWin = false;
  float waitTimeToWinLevel = 0;
  EventList onTriggerEvent;

  void Describe(Describer& d) override;
  // On every entry of the player, not only the first.
  void OnTriggerEnter(Collider& other) override;

  void GameWin();

 private:
  Routine WaitThenWin();
};

}  // namespace gw
