#pragma once

#include <vector>

#include "engine/ui/NavigationEvents.h"

namespace gw {

class World;

class EventSystem;
class GameObject;

// Working the interface without a pointer. The focus (EventSystem::selectedObject) rests on one
// focusable object: an active object with an interactable Selectable (button, toggle, slider,
// text field) or an active ISubmitHandler, whose centre is on the screen and not covered by
// another interface object (so a panel on top takes the focus away from what lies under it).
namespace FocusNavigation {

// Every focusable object of the world's scenes, in drawing order.
std::vector<GameObject*> Focusables(World& world);
bool IsFocusable(GameObject& object);
// Whether a press at the centre of the object would reach it (or a child of it): nothing of
// the interface lies on top. An object that the pointer cannot hit at all counts as uncovered.
bool IsUncovered(const GameObject& object);

// The focus where nothing valid is focused: the focusable nearest the top left of the screen.
GameObject* First(World& world);
// The focusable nearest in that direction from the object, or null.
GameObject* Neighbour(const GameObject& from, MoveDirection direction);

// One navigation step on the focused object; each makes sure first that something focusable
// is focused (the first step on a screen only shows the focus) and returns whether it acted.
//   Move: the object's IMoveHandler or a slider's left/right step (a tenth of its range, or 1
//         for whole numbers) may use it; otherwise the focus moves to the neighbour.
//   Submit: ISubmitHandler; a button is pressed, a toggle flipped, a text field takes the
//           keyboard.
//   Cancel: the object's ICancelHandler; false when it has none or did not use it.
bool Move(EventSystem& events, MoveDirection direction);
bool Submit(EventSystem& events);
bool Cancel(EventSystem& events);
// The focused object, after replacing one that is no longer focusable with First().
GameObject* EnsureFocus(EventSystem& events);

}  // namespace FocusNavigation
}  // namespace gw
