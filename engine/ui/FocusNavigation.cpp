/*
 * Moves an interface focus around by screen position and turns submit and cancel into handler
 * calls or widget actions. Candidates come from the canvases in drawing order, and the start and
 * the neighbours are chosen by comparing the centres of their rectangles. The focus itself is kept
 * in the EventSystem and nothing is stored here between calls, so a step looks at the scene as it
 * is now. Move and Submit go through EnsureFocus first, then ask the object's own handler before
 * they try the built-in widget behaviour.
 */
#include "engine/ui/FocusNavigation.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace gw::FocusNavigation {
namespace {

// The cast goes sideways from Component to an interface that a component may also implement. The
// first active match in component order wins; disabled ones are passed over.
template <class Handler>
Handler* HandlerOn(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) return h;
  return nullptr;
}

// An object counts as being under itself, and a null object is under nothing.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

Vector2 CentreOf(const GameObject& object) {
  return ScreenRectOf(object).center();
}

bool OnScreen(const GameObject& object, Vector2 point) {
  Vector2 screen = ScreenSizeInPixels(object);
  return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
}

// The absolute value keeps the step positive for a range given backwards; a range of 0 to 50 steps
// by 5.
float StepOf(const Slider& slider) {
  if (slider.wholeNumbers()) return 1;
  return std::fabs(slider.maxValue() - slider.minValue()) / 10;
}

// A slider goes towards its maximum with Right (Up for a vertical one).
bool StepSlider(Slider& slider, MoveDirection direction) {
  bool horizontal = slider.direction == SliderDirection::LeftToRight ||
                    slider.direction == SliderDirection::RightToLeft;
  float sign = 0;
  if (horizontal && direction == MoveDirection::Right) sign = 1;
  if (horizontal && direction == MoveDirection::Left) sign = -1;
  if (!horizontal && direction == MoveDirection::Up) sign = 1;
  if (!horizontal && direction == MoveDirection::Down) sign = -1;
  // The direction runs across the slider, so the caller is free to move the focus instead.
  if (sign == 0) return false;
  if (slider.direction == SliderDirection::RightToLeft ||
      slider.direction == SliderDirection::TopToBottom)
    sign = -sign;
  slider.SetValue(slider.value() + sign * StepOf(slider));
  // True even when the value could go no further: a direction along the slider never moves the
  // focus off it.
  return true;
}

}  // namespace

bool IsUncovered(const GameObject& object) {
  World* world = object.worldIfAny();
  EventSystem* events = world ? world->findService<EventSystem>() : nullptr;
  if (!events) return true;
  GameObject* top = events->Raycast(CentreOf(object));
  // A hit on a child (the label of a button) still belongs to the object, and a hit on an ancestor
  // happens when the object has no raycast target of its own. Only a hit outside that line of
  // parents covers it.
  return !top || IsUnder(top, object) || IsUnder(&object, *top);
}

bool IsFocusable(GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool usable = HandlerOn<ISubmitHandler>(object) != nullptr;
  for (Selectable* s : object.GetComponents<Selectable>()) usable = usable || s->IsInteractable();
  // The raycast comes last, so that it runs only for usable objects on the screen.
  return usable && OnScreen(object, CentreOf(object)) && IsUncovered(object);
}

std::vector<GameObject*> Focusables(World& world) {
  std::vector<GameObject*> found;
  for (Canvas* canvas : RootCanvasesInDrawOrder(world)) {
    // World-space canvases take no pointer, so the raycast in IsFocusable could not judge what
    // covers their objects.
    if (canvas->renderMode == RenderMode::WorldSpace) continue;
    for (GameObject* object : canvas->DrawOrder())
      if (IsFocusable(*object)) found.push_back(object);
  }
  return found;
}

GameObject* First(World& world) {
  GameObject* best = nullptr;
  Vector2 bestAt;
  for (GameObject* object : Focusables(world)) {
    Vector2 at = CentreOf(*object);
    // Rows from the top, then from the left; a few pixels count as the same row.
    if (!best || at.y > bestAt.y + 4 || (std::fabs(at.y - bestAt.y) <= 4 && at.x < bestAt.x)) {
      // With the best at (300, 500), an object at (100, 497) wins as further left in the same row,
      // and one at (600, 505) wins as a higher row.
      best = object;
      bestAt = at;
    }
  }
  return best;
}

// Nearest along the direction, with sideways distance weighing double, so that the object in
// line wins over one that is closer but off to the side.
GameObject* Neighbour(const GameObject& from, MoveDirection direction) {
  Vector2 origin = CentreOf(from);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* object : Focusables(from.world())) {
    if (object == &from) continue;
    Vector2 d = CentreOf(*object) - origin;
    float along = 0, aside = 0;
    switch (direction) {
      case MoveDirection::Left:
        along = -d.x, aside = d.y;
        break;
      case MoveDirection::Right:
        along = d.x, aside = d.y;
        break;
      case MoveDirection::Up:
        along = d.y, aside = d.x;
        break;
      case MoveDirection::Down:
        along = -d.y, aside = d.x;
        break;
    }
    // Objects behind, level with or less than a pixel ahead of the origin are no candidates, which
    // also keeps out those sharing its centre.
    if (along < 1) continue;
    // An object 100 ahead in line scores 100 and beats one 60 ahead and 30 aside, which scores
    // 120. On a tie the one drawn earlier stays.
    float score = along + 2 * std::fabs(aside);
    if (score < bestScore) {
      bestScore = score;
      best = object;
    }
  }
  return best;
}

// Null means that this step is used up: either the focus was just placed or nothing can take it.
// Callers tell the two apart by looking at selectedObject() again.
GameObject* EnsureFocus(EventSystem& events) {
  GameObject* focused = events.selectedObject();
  if (!focused || !IsFocusable(*focused)) {
    focused = First(events.world());
    events.SetSelectedObject(focused);
    return nullptr;  // the first step on a screen only shows where the focus is
  }
  return focused;
}

bool Move(EventSystem& events, MoveDirection direction) {
  GameObject* focused = EnsureFocus(events);
  if (!focused) return events.selectedObject() != nullptr;
  // A handler that returns false declines the move, and the slider and neighbour rules still get
  // their turn.
  if (auto* handler = HandlerOn<IMoveHandler>(*focused); handler && handler->OnMove(direction))
    return true;
  if (auto* slider = focused->GetComponent<Slider>(); slider && slider->IsInteractable())
    if (StepSlider(*slider, direction)) return true;
  GameObject* next = Neighbour(*focused, direction);
  if (next) events.SetSelectedObject(next);
  return next != nullptr;
}

bool Submit(EventSystem& events) {
  GameObject* focused = EnsureFocus(events);
  if (!focused) return events.selectedObject() != nullptr;
  // Checked before the widgets, so a handler on the same object as a button replaces the click.
  if (auto* handler = HandlerOn<ISubmitHandler>(*focused)) {
    handler->OnSubmit();
    return true;
  }
  if (auto* button = focused->GetComponent<Button>(); button && button->IsInteractable()) {
    button->Click();
    return true;
  }
  if (auto* toggle = focused->GetComponent<Toggle>(); toggle && toggle->IsInteractable()) {
    toggle->SetIsOn(!toggle->isOn());
    return true;
  }
  if (auto* field = focused->GetComponent<InputField>(); field && field->IsInteractable()) {
    field->ActivateInputField();
    return true;
  }
  // Reached by a focused object with nothing to submit, such as a slider.
  return false;
}

bool Cancel(EventSystem& events) {
  // No EnsureFocus here: cancelling must not place a focus, and a false result lets the caller go
  // on to its own way back.
  GameObject* focused = events.selectedObject();
  if (!focused || !focused->activeInHierarchy()) return false;
  auto* handler = HandlerOn<ICancelHandler>(*focused);
  return handler && handler->OnCancel();
}

}  // namespace gw::FocusNavigation
