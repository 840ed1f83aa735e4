#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"

namespace gw {

class GameObject;
class Transform;
class World;

// Buttons that the menus make at run time from a template: each copy is named with its index in
// decimal, and a press handler reads the index back from the name.
namespace IndexedButtons {

// A copy of `original` under `container` (the scene root when absent), active and named `index`
// in decimal; null when the template cannot be copied.
GameObject* Copy(World& world, const TemplateRef& original, const Ref<Transform>& container,
                 int32_t index);

// The index written in the object's name; nothing for a name that is not a whole decimal number
// in the 32-bit range.
std::optional<int32_t> IndexOf(const GameObject& button);

// Adds a run-time press handler to the Button on `button`, called with that object; the handler
// is skipped once the object is gone.
void OnPress(GameObject& button, std::function<void(GameObject*)> handler);
// Removes the run-time press handlers of the Button on `button`; bound ones stay.
void RemovePressHandlers(GameObject& button);

// The child of that name, active or not; null when there is none.
GameObject* Child(GameObject& button, const std::string& name);
void SetChildActive(GameObject& button, const std::string& name, bool active);
void SetChildText(GameObject& button, const std::string& name, const std::string& text);

}  // namespace IndexedButtons
}  // namespace gw
