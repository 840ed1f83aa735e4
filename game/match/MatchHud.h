#pragma once

#include <functional>
#include <string>

namespace gw {

// What a running match asks of the in-match interface. The interface implements it and the game
// installs the lookup at start-up, so match code never names the interface's type.
class MatchHud {
 public:
  virtual ~MatchHud() = default;

  virtual void GameOver() = 0;
  virtual void GameWin() = 0;
  // Timer levels: shows the countdown panel, then the time left as text.
  virtual void ShowTimerPanel() = 0;
  virtual void TimerLevelText(std::string text) = 0;
  // The intro has ended: the auto-shoot setting held back through it applies again.
  virtual void SetAutoShoot() = 0;

  // The interface of the loaded level, or null when there is none or no lookup is installed.
  static MatchHud* Current() { return lookup ? lookup() : nullptr; }
  static inline std::function<MatchHud*()> lookup;
};

}  // namespace gw
