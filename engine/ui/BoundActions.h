#pragma once

#include "engine/data/EventList.h"
#include "engine/data/Json.h"

namespace gw {

// Runs the designer-bound actions of a widget event. An action with a stored argument gets that
// argument, as a plain event list does. An action without one is bound dynamically: when its
// operation takes one argument it receives `value` (the widget's new value, so a toggle bound to
// `AutoShoot(bool)` gets the new state); otherwise it is called without arguments. A null `value`
// (events that carry nothing, such as a click) makes this the same as EventList::Invoke.
// A gone target or a refused call is skipped with a warning; the other actions still run.
void InvokeBoundActions(const EventList& list, const Json& value);

}  // namespace gw
