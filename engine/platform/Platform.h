#pragma once

#include <string>

namespace gw {

class AndroidBridge;

enum class CursorLockMode { None, Locked, Confined };

// What the game asks of the machine it runs on. Headless and desktop backends implement it; tests
// use a recording fake.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool CursorVisible() const = 0;
  virtual void SetCursorLock(CursorLockMode mode) = 0;
  virtual CursorLockMode CursorLock() const = 0;

  // Opens a web address with the system's handler. Only http and https addresses are opened, and
  // never through a shell; anything else is refused with a warning. Returns whether it opened.
  virtual bool OpenURL(const std::string& url) = 0;

  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;

  virtual bool HasFocus() const = 0;
  // A development run (inside the tools, not an installed build): some features take shortcuts.
  virtual bool IsDevelopmentRun() const = 0;
  // The bridge to the Android runtime, or null where there is none.
  virtual AndroidBridge* Android() = 0;
};

// True for an absolute http or https address without control characters or spaces.
bool IsOpenableWebAddress(const std::string& url);
// Why an address is not opened, for the player or designer who sees it refused ("it is not an
// http or https address"); empty for an address that is opened.
std::string WhyNotOpenable(const std::string& url);

}  // namespace gw
