#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace gw {

class World;

class InputField;

// Routes the pointer to interface objects and the keyboard to the focused text field. The
// platform backend and the console feed it between frames; positions are screen pixels, origin
// bottom left.
//
// Hit testing: root canvases from the highest sortingOrder down (world-space canvases take no
// pointer), and in each canvas the objects drawn last first (later siblings and children over
// their parents). An object is hit when the point is in its rectangle, it has an enabled graphic
// that is a raycast target, and no canvas group above says blocksRaycasts = false.
//
// One press, as the handlers see it:
//   down:  the hit object or its nearest ancestor with an IPointerDownHandler takes the press
//          (failing one, the nearest with an IPointerClickHandler); the nearest with an
//          IDragHandler is remembered for a drag;
//   move:  once the pointer is `dragThreshold` pixels from where it went down, the drag object
//          gets OnBeginDrag, then OnDrag on every move. A press taken by another object than the
//          drag object gets OnPointerUp then and no click;
//   up:    OnPointerUp to the press object, OnPointerClick when the pointer is still over it
//          (it is the nearest click handler of what is hit now), then OnEndDrag.
// Enter and exit go to the hit object and its ancestors as the pointer moves over them.
// Handlers are the active and enabled components of the object that implement the interface.
class EventSystem {
 public:
  // Hits are looked for among the canvases of `world`'s scenes.
  explicit EventSystem(World& world) : world_(world) {}

  World& world() const { return world_; }

  float dragThreshold = 5;  // pixels

  void PointerDown(Vector2 screenPosition, int button = 0);
  void PointerMove(Vector2 screenPosition);
  void PointerUp(Vector2 screenPosition);

  // Keyboard input for the focused text field (nothing happens without one).
  void TypeText(const std::string& text);
  void Backspace();
  void Submit();

  // The top-most hit object under a point, or null.
  GameObject* Raycast(Vector2 screenPosition) const;
  // Every hit object under a point, top-most first.
  std::vector<GameObject*> RaycastAll(Vector2 screenPosition) const;
  // Whether the pointer is over an interface object (game code ignores such presses for looking).
  bool IsPointerOverInterface() const { return Raycast(position_) != nullptr; }

  Vector2 pointerPosition() const { return position_; }
  bool pointerIsDown() const { return down_; }
  bool dragging() const { return dragging_; }
  GameObject* pressedObject() const { return press_.Get(); }
  GameObject* dragObject() const { return drag_.Get(); }
  GameObject* hoveredObject() const;

  // The object that keyboard and controller navigation acts on (see FocusNavigation), or null.
  // The renderer frames it; pointer presses leave it alone.
  GameObject* selectedObject() const { return selected_.Get(); }
  void SetSelectedObject(GameObject* object) { selected_ = object; }

  InputField* focusedField() const;
  // Moves the keyboard focus (null: to no field). The field that loses it ends its edit
  // (onEndEdit) when `endEdit` is true.
  void SetFocusedField(InputField* field, bool endEdit = true);

 private:
  PointerEventData MakeEventData(GameObject* current) const;
  void UpdateHover(GameObject* hit, const PointerEventData& data);

  World& world_;
  Vector2 position_;
  Vector2 delta_;
  Vector2 pressPosition_;
  int button_ = 0;
  bool down_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  std::vector<Ref<GameObject>> hoverChain_;  // hit object first, then its ancestors
  Ref<InputField> focused_;
  Ref<GameObject> selected_;
};

}  // namespace gw
