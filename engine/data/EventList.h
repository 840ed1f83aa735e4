#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Codec.h"

namespace gw {

// One action bound by the designer: call `operation` of the `component` on `target`, with an
// optional argument.
struct BoundAction {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  Json argument;  // null: the operation takes no argument
};

// An event list of a scene file: invoking it runs the bound actions in order. An action whose
// target is gone or whose operation refuses the argument is skipped with a warning; the others
// still run.
class EventList {
 public:
  std::vector<BoundAction> actions;

  // An action with a stored argument gets that argument. One without is bound dynamically: when
  // its operation takes one argument it receives `eventValue` (a widget's new value, so a toggle
  // bound to `AutoShoot(bool)` gets the new state); otherwise it is called without arguments.
  void Invoke(const Json& eventValue = Json()) const;
  bool empty() const { return actions.empty(); }
};

template <>
struct Codec<EventList> {
  static constexpr const char* kKind = "event list";
  static Json Write(const EventList& list, const WriteContext& ctx);
  static Error Read(const Json& j, EventList& list, ReadContext& ctx);
};

}  // namespace gw
