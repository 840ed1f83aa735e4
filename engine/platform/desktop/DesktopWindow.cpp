#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/desktop/DriverAllocations.h"

namespace gw {
namespace {

struct ContextKind {
  int profile;
  int major;
  int minor;
  bool es;
};

// Desktop GL first; ES 3.0 keeps the game running on drivers (and devices) that only have that.
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings,
                                                   std::string* error) {
  DriverAllocations driver;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<DesktopWindow>();
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no video: ") + SDL_GetError());
  std::string lastError;
  for (const ContextKind& kind : kKinds) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
      lastError = SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      lastError = SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    // The frame-rate cap paces frames, not the display's refresh: an uncapped run stays uncapped.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context, kind.es));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return fail("no OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError);
}

DesktopWindow::~DesktopWindow() {
  DriverAllocations driver;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::SetMode(int width, int height, bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen && width >= 160 && height >= 160) {
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

int DesktopWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float DesktopWindow::pixelsPerWindowUnitX() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

float DesktopWindow::pixelsPerWindowUnitY() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(h) : 1.0f;
}

bool DesktopWindow::isSoftware() const {
  const GLubyte* s = glGetString(GL_RENDERER);
  std::string renderer = s ? reinterpret_cast<const char*>(s) : "";
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

std::string DesktopWindow::Description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", " +
         text(GL_VERSION) + ", " + text(GL_RENDERER);
}

void DesktopWindow::Present() {
  DriverAllocations driver;
  // A window without a screen behind it (SDL's offscreen driver draws into a buffer of its own)
  // swaps nothing, so nothing sends the frame's commands to the driver: they would pile up over
  // frames until the driver runs out of room and stalls for seconds. Flushing hands each frame
  // over as it ends, as a real swap does.
  glFlush();
  SDL_GL_SwapWindow(window_);
}

}  // namespace gw
