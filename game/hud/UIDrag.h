#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"

namespace gw {

class CanvasGroup;
class RectTransform;
class UICustomizer;

// One control in the layout editor, a copy of a level's control with the same object name and
// the same `defaultSize` and `defaultPos`. It shows the control as stored, follows the pointer
// while dragged, stays inside the screen, and tells the editor that it was pressed last.
//
// Without a pointer (keyboard or controller): submit on the focused control picks it up (it
// becomes the editor's selected control), moves then shift it in steps, and submit or back puts
// it down.
class UIDrag : public Component,
               public IPointerDownHandler,
               public IDragHandler,
               public ISubmitHandler,
               public IMoveHandler,
               public ICancelHandler {
  GW_COMPONENT(UIDrag)

 public:
  // Screen pixels a move shifts a picked-up control by.
  static constexpr float kMoveStep = 24;

  Vector2 defaultSize{100, 100};
  Vector2 defaultPos;
  Vector2 currentPos;
  Vector3 newPos;
  Ref<RectTransform> rect;
  Ref<UICustomizer> uI;
  Ref<CanvasGroup> canvasGroup;

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

  void SetSizeAndTransparacny(float size, float transparancy);
  void SaveData();
  void ResetUI();
  // The designer's layout mirrored left to right on the screen, at scale 1 and alpha 1.
  void MirrorUI();

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnSubmit() override;
  bool OnMove(MoveDirection direction) override;
  bool OnCancel() override;

  bool isPickedUp() const { return pickedUp_; }

 private:
  void KeepOnScreen();
  void MoveTo(Vector2 screenPosition);

  bool pickedUp_ = false;
};

}  // namespace gw
