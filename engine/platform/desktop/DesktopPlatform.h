#pragma once

#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace gw {

// The platform of a windowed run. The screen is the window's drawable area in pixels. Pointer
// visibility and lock are what the game asked for; the runtime decides when the lock is really
// applied (only while time runs and the window has the keyboard). Web addresses open with the
// desktop's handler (xdg-open), started without a shell.
class DesktopPlatform : public Platform {
 public:
  DesktopPlatform(SDL_Window* window, bool developmentRun)
      : window_(window), developmentRun_(developmentRun) {}

  int ScreenWidth() const override;
  int ScreenHeight() const override;

  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  bool CursorVisible() const override { return cursorVisible_; }
  void SetCursorLock(CursorLockMode mode) override { cursorLock_ = mode; }
  CursorLockMode CursorLock() const override { return cursorLock_; }

  bool OpenURL(const std::string& url) override;

  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }

  bool HasFocus() const override { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  bool IsDevelopmentRun() const override { return developmentRun_; }
  AndroidBridge* Android() override { return nullptr; }

 private:
  SDL_Window* window_;
  bool developmentRun_;
  bool cursorVisible_ = true;
  CursorLockMode cursorLock_ = CursorLockMode::None;
  bool quitRequested_ = false;
  bool focused_ = true;
};

// Starts `program url` as a child process without a shell, not waiting for it; false when it
// cannot start. The url must already be checked (IsOpenableWebAddress).
bool SpawnUrlOpener(const std::string& program, const std::string& url);

}  // namespace gw
