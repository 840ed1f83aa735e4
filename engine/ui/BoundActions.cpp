/*
 * Runs the actions of a list in order, resolving the target object and then its component by name,
 * choosing no argument or one, and handing the call to CallOperation. The component's own Describe
 * tells whether the operation can take the event's value. A failure at any of these stages is
 * logged and ends that action alone.
 */
#include "engine/ui/BoundActions.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/Describer.h"

namespace gw {
namespace {

// Whether some overload of `operation` on the component takes exactly one argument.
class UnaryOperationFinder final : public Describer {
 public:
  UnaryOperationFinder(Component* target, const std::string& operation)
      : Describer(target), operation_(operation) {}
  bool found = false;

 protected:
  void OnOperation(const char* name, OperationAccess& op) override {
    // Overloads arrive one call at a time, so a match only ever sets the flag; a later overload
    // with another arity must not clear it.
    if (operation_ == name && op.Arity() == 1) found = true;
  }

 private:
  // Held by reference: the string must outlive the finder. Here it belongs to the snapshot, which
  // lasts for the whole loop.
  const std::string& operation_;
};

}  // namespace

void InvokeBoundActions(const EventList& list, const Json& value) {
  // Copy: an action may change the list it belongs to, or destroy the widget that owns it.
  std::vector<BoundAction> snapshot = list.actions;
  for (const BoundAction& action : snapshot) {
    GameObject* target = action.target.Get();
    if (!target) {
      Log::Warning("Event action " + action.component + "." + action.operation +
                   " skipped: its object is gone");
      continue;
    }
    Component* component = target->GetComponentByName(action.component);
    if (!component) {
      Log::Warning("Event action skipped: '" + target->Path() + "' has no " + action.component);
      continue;
    }
    std::vector<Json> args;
    // A stored argument wins over the event's value and is passed without an arity check; a
    // mismatch comes back as CallOperation's error.
    if (!action.argument.is_null()) {
      args.push_back(action.argument);
    } else if (!value.is_null()) {
      UnaryOperationFinder finder(component, action.operation);
      component->Describe(finder);
      if (finder.found) args.push_back(value);
    }
    std::string error;
    if (!CallOperation(*component, action.operation, args, &error))
      Log::Warning("Event action " + action.component + "." + action.operation + " on '" +
                   target->Path() + "' failed: " + error);
  }
}

}  // namespace gw
