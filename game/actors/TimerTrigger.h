#pragma once

#include "engine/core/Component.h"
#include "engine/data/EventList.h"

namespace gw {

// A timed event: `triggerTime` seconds of game time after the object starts (the level's start,
// for an object that is active from the beginning) it runs the actions bound to
// `onTimerCompleteTrigger`, once.
class TimerTrigger : public Component {
  GW_COMPONENT(TimerTrigger)

 public:
  float triggerTime = 0;
  EventList onTimerCompleteTrigger;

  void Describe(Describer& d) override;
  void Start() override;

  Routine Timer();
};

}  // namespace gw
