#include "game/hud/UIDrag.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ControlLayoutRules.h"
#include "game/hud/UICustomizer.h"

namespace gw {

void UIDrag::Describe(Describer& d) {
  d.Field("defaultSize", defaultSize);
  d.Field("defaultPos", defaultPos);
  d.Field("currentPos", currentPos);
  d.Field("newPos", newPos);
  d.Field("rect", rect);
  d.Field("uI", uI);
  d.Field("canvasGroup", canvasGroup);
  d.Operation("SetSizeAndTransparacny", &UIDrag::SetSizeAndTransparacny);
  d.Operation("SaveData", &UIDrag::SaveData);
  d.Operation("ResetUI", &UIDrag::ResetUI);
  d.Operation("MirrorUI", &UIDrag::MirrorUI);
}

void UIDrag::Start() {
  canvasGroup = GetComponent<CanvasGroup>();
  rect = GetComponent<RectTransform>();
  uI = GetComponentInParent<UICustomizer>();
  ControlLayoutRules::ApplyStored(gameObject(), rect.Get(), canvasGroup.Get(), defaultSize);
}

void UIDrag::Update() {
  KeepOnScreen();
}

// The whole control stays on the screen. Its size is measured in screen pixels (the canvas may be
// scaled to the screen), so it stops flush with the edge at any resolution.
void UIDrag::KeepOnScreen() {
  RectTransform* r = rect.Get();
  if (!r) return;
  currentPos = r->position();
  Vector2 screen = ScreenSizeInPixels(gameObject());
  Vector2 size = r->sizeDelta * r->scaleFactor();
  // A control larger than the screen keeps its lower left corner on it.
  auto keep = [](float value, float low, float high) {
    return std::max(low, std::min(value, high));
  };
  float x = keep(currentPos.x, r->pivot.x * size.x, screen.x - (1 - r->pivot.x) * size.x);
  float y = keep(currentPos.y, r->pivot.y * size.y, screen.y - (1 - r->pivot.y) * size.y);
  currentPos = {x, y};
  newPos = {x, y, 0};
  r->SetPosition(currentPos);
}

void UIDrag::SetSizeAndTransparacny(float size, float transparancy) {
  ControlLayoutRules::SetSizeAndTransparacny(rect.Get(), canvasGroup.Get(), defaultSize, size,
                                             transparancy);
}

void UIDrag::SaveData() {
  ControlLayoutRules::Store(gameObject(), rect.Get(), canvasGroup.Get(), defaultSize);
}

// Nothing is stored: the editor's save does that.
void UIDrag::ResetUI() {
  SetSizeAndTransparacny(1, 1);
  if (RectTransform* r = rect.Get()) r->SetAnchoredPosition(defaultPos);
}

void UIDrag::MirrorUI() {
  ResetUI();
  RectTransform* r = rect.Get();
  if (!r) return;
  Vector2 at = r->position();
  r->SetPosition({ScreenSizeInPixels(gameObject()).x - at.x, at.y});
}

// The focus frame marks the control the sliders now work on.
void UIDrag::OnPointerDown(const PointerEventData&) {
  if (UICustomizer* editor = uI.Get()) editor->iDrag = this;
  world().service<EventSystem>().SetSelectedObject(&gameObject());
}

void UIDrag::OnDrag(const PointerEventData& eventData) {
  MoveTo(eventData.position);
}

// The control follows the pointer (or a step of the keys), and the sliders show its values.
void UIDrag::MoveTo(Vector2 screenPosition) {
  if (RectTransform* r = rect.Get()) r->SetPosition(screenPosition);
  if (UICustomizer* editor = uI.Get()) {
    SavedKeys::ControlLayout now =
        ControlLayoutRules::Current(rect.Get(), canvasGroup.Get(), defaultSize);
    editor->SetButtonData(now.size, now.alpha);
  }
}

void UIDrag::OnSubmit() {
  pickedUp_ = !pickedUp_;
  if (!pickedUp_) return;
  if (UICustomizer* editor = uI.Get()) editor->iDrag = this;
  // Picking up by key shows the control's values on the sliders at once, as a drag does.
  if (RectTransform* r = rect.Get()) MoveTo(r->position());
}

bool UIDrag::OnMove(MoveDirection direction) {
  if (!pickedUp_) return false;
  RectTransform* r = rect.Get();
  if (!r) return false;
  Vector2 step;
  switch (direction) {
    case MoveDirection::Left:
      step = {-kMoveStep, 0};
      break;
    case MoveDirection::Right:
      step = {kMoveStep, 0};
      break;
    case MoveDirection::Up:
      step = {0, kMoveStep};
      break;
    case MoveDirection::Down:
      step = {0, -kMoveStep};
      break;
  }
  MoveTo(r->position() + step);
  KeepOnScreen();
  return true;
}

bool UIDrag::OnCancel() {
  if (!pickedUp_) return false;
  pickedUp_ = false;
  return true;
}

}  // namespace gw
