#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

// What a pointer handler learns about the pointer. Positions are screen pixels, origin bottom left.
struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 delta;          // movement since the previous pointer event
  Vector2 pressPosition;  // where the current press began
  int button = 0;         // 0 the primary button (or a touch), 1 secondary, 2 middle
  bool dragging = false;
  Ref<GameObject> pointerCurrent;  // the top-most hit object under the pointer, if any
  Ref<GameObject> pointerPress;    // the object that took the press
  Ref<GameObject> pointerDrag;     // the object that takes the drag
};

// Components implement the handlers they need; the event system finds them on the hit object or
// its nearest ancestor that has one (see EventSystem.h).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace gw
