/*
 * Polls keys and the stick each frame and turns them into focus steps, repeating while a direction
 * is held. Update decides whether navigation is live, then Navigate handles the frame's move,
 * submit and cancel in that order. The repeat timing uses unscaled time, so it keeps running in a
 * menu that stops the clock.
 */
#include "engine/ui/MenuNavigation.h"

#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"

namespace gw {
namespace {

// The order decides when several arrows are down together: Up is found before Right.
constexpr std::pair<const char*, MoveDirection> kArrowKeys[] = {
    {"UpArrow", MoveDirection::Up},
    {"DownArrow", MoveDirection::Down},
    {"LeftArrow", MoveDirection::Left},
    {"RightArrow", MoveDirection::Right},
};

}  // namespace

void MenuNavigation::Describe(Describer& d) {
  d.Field("onlyWhileTimeStopped", onlyWhileTimeStopped);
  d.Field("backButtons", backButtons);
  d.Field("submitKeys", submitKeys);
  d.Field("cancelKeys", cancelKeys);
  d.Operation("Back", &MenuNavigation::Back);
}

void MenuNavigation::OnEnable() {
  enabledFrame_ = world().clock().frameCount();
}

void MenuNavigation::Update() {
  bool stopped = world().clock().timeScale() == 0;
  // Time must have been stopped at the previous Update as well, so the key press that pauses the
  // game does not also act in the menu. wasStopped_ is therefore overwritten only after this test.
  bool usable = !onlyWhileTimeStopped || (stopped && wasStopped_);
  wasStopped_ = stopped;
  EventSystem& events = world().service<EventSystem>();
  if (!usable) {
    // While the game runs nothing of the interface shows the focus.
    if (onlyWhileTimeStopped) events.SetSelectedObject(nullptr);
    // Forgetting the direction makes one that is still held later count as new.
    held_.reset();
    return;
  }
  // A key that loaded this scene does not also work it.
  if (world().clock().frameCount() == enabledFrame_) return;
  Navigate();
}

void MenuNavigation::Navigate() {
  EventSystem& events = world().service<EventSystem>();
  double now = world().clock().unscaledTime();
  // A fresh press comes before a hold, so it moves at once even while the repeat of the same
  // direction is waiting.
  if (std::optional<MoveDirection> pressed = DirectionPressed()) {
    FocusNavigation::Move(events, *pressed);
    held_ = pressed;
    nextRepeat_ = now + kRepeatDelay;
  } else if (std::optional<MoveDirection> held = DirectionHeld()) {
    // The stick has no key-down event, so a change of held direction stands in for one and starts
    // the longer delay again.
    if (held != held_) {
      FocusNavigation::Move(events, *held);
      held_ = held;
      nextRepeat_ = now + kRepeatDelay;
    } else if (now >= nextRepeat_) {
      FocusNavigation::Move(events, *held);
      // Counted from now rather than from the missed time: a slow frame gives one step, not a
      // burst.
      nextRepeat_ = now + kRepeatEvery;
    }
  } else {
    held_.reset();
  }
  // Runs after the move, so a submit in the same frame acts on the newly focused object.
  if (AnyDown(submitKeys)) FocusNavigation::Submit(events);
  if (AnyDown(cancelKeys)) Back();
}

void MenuNavigation::Back() {
  if (FocusNavigation::Cancel(world().service<EventSystem>())) return;
  for (const Ref<Button>& ref : backButtons) {
    Button* button = ref.Get();
    // List order is priority order. Covered buttons are passed over, so with a panel on top the
    // key reaches that panel's button and not one beneath it.
    if (!button || !button->IsInteractable() || !FocusNavigation::IsUncovered(button->gameObject()))
      continue;
    button->Click();
    // One press goes back one step, even when several buttons are usable.
    return;
  }
}

std::optional<MoveDirection> MenuNavigation::DirectionPressed() const {
  const Input& input = world().service<Input>();
  for (auto [key, direction] : kArrowKeys)
    if (input.GetKeyDown(key)) return direction;
  return std::nullopt;
}

// Arrow keys held, else the left stick along its stronger axis.
std::optional<MoveDirection> MenuNavigation::DirectionHeld() const {
  const Input& input = world().service<Input>();
  for (auto [key, direction] : kArrowKeys)
    if (input.GetKey(key)) return direction;
  float x = input.GetAxis("Horizontal"), y = input.GetAxis("Vertical");
  if (std::fabs(x) < kStickThreshold && std::fabs(y) < kStickThreshold) return std::nullopt;
  // The stronger axis wins and a tie goes to the horizontal: past the threshold, x = -0.8 with y =
  // 0.7 gives Left.
  if (std::fabs(x) >= std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

bool MenuNavigation::AnyDown(const std::vector<std::string>& keys) const {
  const Input& input = world().service<Input>();
  for (const std::string& key : keys)
    if (input.GetKeyDown(key)) return true;
  return false;
}

}  // namespace gw
