#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace gw {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Gravewick";
};

// The SDL window and its OpenGL context: 3.3 core where the driver offers it, else OpenGL ES 3.0
// (the shaders are written for both). Sizes are in drawable pixels, which differ from window
// coordinates on high-density screens.
class DesktopWindow {
 public:
  // Null, with the reason in `error`, when no window or no context can be had (no display, no
  // OpenGL 3.3 / ES 3.0 driver).
  static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  bool isEs() const { return es_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // Window coordinates (mouse events) to drawable pixels.
  float pixelsPerWindowUnitX() const;
  float pixelsPerWindowUnitY() const;
  // The driver's own words, for the log.
  std::string Description() const;
  // The context draws on the processor (Mesa's llvmpipe, softpipe or swrast), not a GPU.
  bool isSoftware() const;

  void Present();
  // The window's size in window units (ignored while fullscreen) and whether it fills the screen.
  void SetMode(int width, int height, bool fullscreen);

 private:
  DesktopWindow(SDL_Window* window, void* context, bool es)
      : window_(window), context_(context), es_(es) {}

  SDL_Window* window_;
  void* context_;
  bool es_;
};

}  // namespace gw
