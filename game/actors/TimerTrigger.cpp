/*
 * Start launches one routine that waits, then invokes the event list; it has no loop, so it ends
 * there.
 */
#include "game/actors/TimerTrigger.h"

#include "engine/data/Describer.h"

namespace gw {

void TimerTrigger::Describe(Describer& d) {
  d.Field("triggerTime", triggerTime);
  d.Field("onTimerCompleteTrigger", onTimerCompleteTrigger);
}

void TimerTrigger::Start() {
  StartRoutine(Timer());
}

Routine TimerTrigger::Timer() {
  co_await Wait{triggerTime};
  onTimerCompleteTrigger.Invoke();
}

}  // namespace gw
