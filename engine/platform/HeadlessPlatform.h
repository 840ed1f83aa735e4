#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace gw {

// The platform of a run without a window: a fixed screen, a pointer nobody sees, and web
// addresses written to the log instead of opened (there is nobody to read them).
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(int width = 1280, int height = 720) : width_(width), height_(height) {}

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void SetScreenSize(int width, int height) { width_ = width, height_ = height; }

  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  bool CursorVisible() const override { return cursorVisible_; }
  void SetCursorLock(CursorLockMode mode) override { cursorLock_ = mode; }
  CursorLockMode CursorLock() const override { return cursorLock_; }

  bool OpenURL(const std::string& url) override;
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }

  bool HasFocus() const override { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  bool IsDevelopmentRun() const override { return developmentRun_; }
  void SetDevelopmentRun(bool value) { developmentRun_ = value; }
  AndroidBridge* Android() override { return android_; }
  void SetAndroid(AndroidBridge* bridge) { android_ = bridge; }

 private:
  int width_, height_;
  bool cursorVisible_ = true;
  CursorLockMode cursorLock_ = CursorLockMode::None;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool developmentRun_ = true;
  AndroidBridge* android_ = nullptr;
};

}  // namespace gw
