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
// target is gone or whose operation refuses the argument is skipped with a warning.
class EventList {
 public:
  std::vector<BoundAction> actions;

  void Invoke() const;
  bool empty() const { return actions.empty(); }
};

template <>
struct Codec<EventList> {
  static constexpr const char* kKind = "event list";
  static Json Write(const EventList& list, const WriteContext& ctx);
  static Error Read(const Json& j, EventList& list, ReadContext& ctx);
};

}  // namespace gw
