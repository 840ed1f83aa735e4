#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/NavigationEvents.h"

namespace gw {

class Button;

// Lets a scene's interface be worked with the keyboard or a game controller (FocusNavigation
// does the work): the arrows, the d-pad or the left stick move the focus, and held they repeat;
// a submit key presses the focused control; a back key first goes to the focused control (a
// picked-up control puts itself down), otherwise presses the first of `backButtons` that a
// player could press now (active, interactable, not covered by a panel).
//
// In a level the keys and the stick belong to the game while it runs: with
// `onlyWhileTimeStopped` the interface takes them only once time has been stopped for a whole
// frame (a panel is up), so the key that opened a panel does not also work it.
class MenuNavigation : public Component {
  GW_COMPONENT(MenuNavigation)

 public:
  static constexpr float kStickThreshold = 0.5f;
  static constexpr double kRepeatDelay = 0.4;   // seconds of real time
  static constexpr double kRepeatEvery = 0.12;  // seconds of real time

  bool onlyWhileTimeStopped = false;
  std::vector<Ref<Button>> backButtons;
  std::vector<std::string> submitKeys{"Return", "KeypadEnter", "Space", "GamepadA"};
  std::vector<std::string> cancelKeys{"Escape", "GamepadB"};

  void Describe(Describer& d) override;
  void OnEnable() override;
  void Update() override;

  // The back action, as a back key does it.
  void Back();

 private:
  std::optional<MoveDirection> DirectionPressed() const;
  std::optional<MoveDirection> DirectionHeld() const;
  bool AnyDown(const std::vector<std::string>& keys) const;
  void Navigate();

  uint64_t enabledFrame_ = 0;
  bool wasStopped_ = false;
  std::optional<MoveDirection> held_;
  double nextRepeat_ = 0;
};

}  // namespace gw
