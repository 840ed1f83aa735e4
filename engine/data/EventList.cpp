/*
 * Runs designer-bound actions and converts their lists to and from JSON. Read checks the shape of
 * each entry, then gives ResolveObject a callback that binds the target and checks that the named
 * component and operation exist. Only the object is held by reference: Invoke looks the component
 * and operation up by name each time, and logs a warning for an action it cannot run before going
 * on to the next.
 */
#include "engine/data/EventList.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/Describer.h"
#include "engine/data/JsonExcerpt.h"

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
    // Overloads arrive one by one, so a match must not be reset by a later overload with another
    // arity.
    if (operation_ == name && op.Arity() == 1) found = true;
  }

 private:
  const std::string& operation_;
};

}  // namespace

void EventList::Invoke(const Json& eventValue) const {
  // Copy: an action may change the list it belongs to, or destroy the widget that owns it.
  std::vector<BoundAction> snapshot = actions;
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
    if (!action.argument.is_null()) {
      args.push_back(action.argument);
    } else if (!eventValue.is_null()) {
      UnaryOperationFinder finder(component, action.operation);
      component->Describe(finder);
      // If the name has overloads with no argument and with one, a non-null event value selects
      // the one-argument form. Without such an overload the value is dropped and the call is made
      // with no arguments.
      if (finder.found) args.push_back(eventValue);
    }
    std::string error;
    if (!CallOperation(*component, action.operation, args, &error))
      Log::Warning("Event action " + action.component + "." + action.operation + " on '" +
                   target->Path() + "' failed: " + error);
  }
}

Json Codec<EventList>::Write(const EventList& list, const WriteContext& ctx) {
  Json out = Json::array();
  for (const BoundAction& a : list.actions) {
    Json entry{{"object", Codec<Ref<GameObject>>::Write(a.target, ctx)},
               {"component", a.component},
               {"operation", a.operation}};
    // Left out when null; Read turns a missing key back into null, so the action survives a round
    // trip.
    if (!a.argument.is_null()) entry["argument"] = a.argument;
    out.push_back(std::move(entry));
  }
  return out;
}

Error Codec<EventList>::Read(const Json& j, EventList& list, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of actions, got " + Excerpt(j));
  list.actions.clear();
  // Sized once, before the loop, because each callback below keeps a pointer to its element.
  // Growing the vector entry by entry could move the elements and leave those pointers dangling.
  list.actions.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
    const Json& e = j[i];
    if (!e.is_object() || !e.contains("object") || !e.contains("component") ||
        !e.contains("operation") || !e["component"].is_string() || !e["operation"].is_string())
      return ctx.Fail("an action needs \"object\", \"component\" and \"operation\"");
    // Refusing unknown keys makes a misspelt "argument" an error instead of an action that quietly
    // loses its argument.
    for (auto& [key, value] : e.items())
      if (key != "object" && key != "component" && key != "operation" && key != "argument")
        return ctx.Fail("unknown key \"" + key + "\" in an action");
    BoundAction& action = list.actions[i];
    action.component = e["component"].get<std::string>();
    action.operation = e["operation"].get<std::string>();
    action.argument = e.value("argument", Json());
    BoundAction* slot = &action;
    // The binding must name a component and an operation that exist once the scene is built.
    if (auto err = ctx.ResolveObject(e["object"], [slot](Object* found) -> Error {
          auto* object = dynamic_cast<GameObject*>(found);
          if (!object) {
            // The reference may also name a component, which stands for its game object. The
            // component to call is still chosen by the "component" name.
            if (auto* c = dynamic_cast<Component*>(found)) object = &c->gameObject();
          }
          if (!object) return std::string("an action needs an object");
          slot->target = Ref<GameObject>(object);
          Component* component = object->GetComponentByName(slot->component);
          if (!component)
            return "object '" + object->Path() + "' has no component " + slot->component;
          // Only the name is checked here. An argument of the wrong type or count shows up as a
          // warning when the action is invoked.
          auto ops = ListOperations(*component);
          if (std::find(ops.begin(), ops.end(), slot->operation) == ops.end())
            return slot->component + " has no operation " + slot->operation;
          return std::nullopt;
        }))
      return err;
  }
  return std::nullopt;
}

}  // namespace gw
