/*
 * Turns pointer positions and text input into calls on scene objects. A raycast picks the topmost
 * hit object, a climb through its ancestors finds the one that handles the event, and Dispatch
 * calls its active handlers. PointerDown opens a press, PointerMove may turn it into a drag, and
 * PointerUp closes it; the press, drag and hover members carry the state between these calls.
 * Handlers can change the scene or call back in, so objects are kept as Refs and state is copied
 * before it is cleared. Text input goes to the focused field.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
  // Disabled handlers are passed over, so FindHandlerObject climbs on to an ancestor that can
  // respond.
  for (auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// The object itself or its nearest ancestor with an active handler of that kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

// Calls `call` on every active handler of the object. Snapshot first: a handler may add or remove
// components, or deactivate the object.
template <class Handler, class Fn>
void Dispatch(GameObject* target, Fn&& call) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.Get();
    // Checked again right before the call, because an earlier handler in this loop may have
    // destroyed or disabled this one.
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
  }
}

bool IsHit(const GameObject& object, Vector2 point) {
  bool hasTarget = false;
  for (auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic && graphic->enabled() && graphic->raycastTarget) {
      hasTarget = true;
      break;
    }
  }
  // One enabled graphic that is a raycast target makes the object hittable, but the area tested is
  // the object's whole screen rectangle.
  return hasTarget && CanvasGroup::AllowsRaycasts(object) && ScreenRectOf(object).Contains(point);
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPosition) const {
  std::vector<GameObject*> hits;
  std::vector<Canvas*> canvases = RootCanvasesInDrawOrder(world_);
  // Both loops run backwards because what is drawn last lies on top; the first hit is therefore
  // the topmost object.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (canvas->renderMode == RenderMode::WorldSpace) continue;
    std::vector<GameObject*> drawn = canvas->DrawOrder();
    for (auto o = drawn.rbegin(); o != drawn.rend(); ++o)
      if (IsHit(**o, screenPosition)) hits.push_back(*o);
  }
  return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPosition) const {
  // Same walk as RaycastAll, ended at the first hit. The two must keep the same order and tests,
  // or this would no longer equal RaycastAll's first entry.
  std::vector<Canvas*> canvases = RootCanvasesInDrawOrder(world_);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (canvas->renderMode == RenderMode::WorldSpace) continue;
    std::vector<GameObject*> drawn = canvas->DrawOrder();
    for (auto o = drawn.rbegin(); o != drawn.rend(); ++o)
      if (IsHit(**o, screenPosition)) return *o;
  }
  return nullptr;
}

PointerEventData EventSystem::MakeEventData(GameObject* current) const {
  // A snapshot of the current members: callers set the fields an event should show before calling
  // this, and clear them only afterwards.
  PointerEventData data;
  data.position = position_;
  data.delta = delta_;
  data.pressPosition = pressPosition_;
  data.button = button_;
  data.dragging = dragging_;
  data.pointerCurrent = current;
  data.pointerPress = press_;
  data.pointerDrag = drag_;
  return data;
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
  std::vector<Ref<GameObject>> chain;
  // The chain runs from the hit object up to its root, so an ancestor stays hovered while the
  // pointer is over a descendant. Moving from one child of a panel to its sibling exits the first
  // and enters the second; the panel gets neither call.
  for (GameObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
  auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r == o; });
  };
  std::vector<Ref<GameObject>> previous = std::move(hoverChain_);
  // Stored before any handler runs, so hoveredObject() already gives the new object. The loops use
  // the local lists, which a nested pointer call cannot replace under them.
  hoverChain_ = chain;
  for (auto& ref : previous)
    if (GameObject* o = ref.Get(); o && !contains(chain, o))
      Dispatch<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  // Enters run from the outermost object inwards, the reverse of the exits above.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (GameObject* o = it->Get(); o && !contains(previous, o))
      Dispatch<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

GameObject* EventSystem::hoveredObject() const {
  return hoverChain_.empty() ? nullptr : hoverChain_.front().Get();
}

// Handlers may destroy objects at once (DestroyImmediate), so objects are held as references and
// resolved again after every round of handlers.

void EventSystem::PointerDown(Vector2 screenPosition, int button) {
  // A release the backend never reported ends the previous press here.
  if (down_) PointerUp(position_);
  delta_ = screenPosition - position_;
  position_ = screenPosition;
  Ref<GameObject> hit = Raycast(screenPosition);
  UpdateHover(hit.Get(), MakeEventData(hit.Get()));

  down_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  button_ = button;
  pressPosition_ = screenPosition;
  delta_ = {0, 0};
  Ref<GameObject> pressTarget = FindHandlerObject<IPointerDownHandler>(hit.Get());
  // The nearest press handler owns the press; an object that handles only clicks is the fallback,
  // so that PointerUp has something to compare the release with.
  press_ = pressTarget ? pressTarget : FindHandlerObject<IPointerClickHandler>(hit.Get());
  // Looked up separately from the press: a button inside a draggable panel gives press_ the button
  // and drag_ the panel.
  drag_ = FindHandlerObject<IDragHandler>(hit.Get());
  PointerEventData data = MakeEventData(hit.Get());

  // A press anywhere but on the focused text field takes its focus away.
  if (InputField* field = focusedField(); field && !(pressTarget == &field->gameObject()))
    SetFocusedField(nullptr, true);

  // Uses pressTarget rather than press_: the click-only fallback has no press handler to call.
  Dispatch<IPointerDownHandler>(pressTarget.Get(),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(Vector2 screenPosition) {
  delta_ = screenPosition - position_;
  position_ = screenPosition;
  Ref<GameObject> hit = Raycast(screenPosition);
  UpdateHover(hit.Get(), MakeEventData(hit.Get()));
  if (!down_) return;

  // The distance is measured from where the press began, not per move: with a threshold of 10, two
  // moves of 6 in one direction start the drag on the second.
  if (!dragging_ && drag_ && (screenPosition - pressPosition_).Length() >= dragThreshold) {
    dragging_ = true;
    PointerEventData begin = MakeEventData(hit.Get());
    Dispatch<IBeginDragHandler>(drag_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    // The drag takes the pointer over from a press on something else (a button inside a
    // dragged panel): that press ends without a click.
    if (press_.Get() != drag_.Get()) {
      // Built while press_ is still set, so the event names the object being released. The Ref
      // copy then keeps the target for the call after press_ is cleared.
      PointerEventData up = MakeEventData(hit.Get());
      Ref<GameObject> pressed = press_;
      eligibleForClick_ = false;
      press_.Reset();
      Dispatch<IPointerUpHandler>(pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
    }
  }
  // Tested afresh because the handlers above may have ended the press or destroyed the dragged
  // object. The move that starts a drag also delivers its first OnDrag.
  if (dragging_ && drag_ && delta_.Length() > 0) {
    PointerEventData data = MakeEventData(hit.Get());
    Dispatch<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::PointerUp(Vector2 screenPosition) {
  // Catches up on hover and drag at the release point first. Its handlers may themselves end the
  // press, hence the check of down_ that follows.
  if (screenPosition != position_) PointerMove(screenPosition);
  if (!down_) return;
  Ref<GameObject> hit = Raycast(screenPosition);
  delta_ = {0, 0};
  // Taken before the reset below, so the handlers still see the pressed and dragged objects and
  // the dragging flag.
  PointerEventData data = MakeEventData(hit.Get());
  Ref<GameObject> pressed = press_;
  Ref<GameObject> dragged = drag_;
  bool wasDragging = dragging_;
  bool clickable = eligibleForClick_;
  // The press is over before any handler runs: a handler may start a new one.
  down_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  press_.Reset();
  drag_.Reset();

  Dispatch<IPointerUpHandler>(pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release to lead to the pressed object: letting go over a label inside a
  // button counts, since the lookup climbs to the button. It is evaluated after OnPointerUp, so an
  // object destroyed there gets no click. A drag of the pressed object itself does not rule a
  // click out.
  if (clickable && pressed && FindHandlerObject<IPointerClickHandler>(hit.Get()) == pressed.Get())
    Dispatch<IPointerClickHandler>(pressed.Get(),
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (wasDragging)
    Dispatch<IEndDragHandler>(dragged.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::TypeText(const std::string& text) {
  // Without a focused field the text is dropped.
  if (InputField* field = focusedField()) field->TypeText(text);
}

void EventSystem::Backspace() {
  if (InputField* field = focusedField()) field->Backspace();
}

void EventSystem::Submit() {
  if (InputField* field = focusedField()) field->Submit();
}

InputField* EventSystem::focusedField() const {
  return focused_.Get();
}

void EventSystem::SetFocusedField(InputField* field, bool endEdit) {
  InputField* previous = focused_.Get();
  if (previous == field) return;
  // Focus changes before the old field is told, so code run by LoseFocus sees the new focus, and a
  // nested request for that same focus returns at the check above.
  focused_ = field;
  if (previous) previous->LoseFocus(endEdit);
}

}  // namespace gw
