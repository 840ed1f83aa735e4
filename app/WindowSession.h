#pragma once

#include <iosfwd>
#include <memory>

#include "app/RunnerOptions.h"

namespace gw {

class Engine;
class Platform;
class RunReport;

// A run's window as the runner sees it. The window, its renderers and everything else that needs
// SDL or OpenGL live in the desktop layer, a module of its own that a headless run never loads:
// loading its libraries costs more than the rest of the game's start-up.
class WindowSession {
 public:
  virtual ~WindowSession() = default;
  // The window's platform: the engine made for this run goes through it.
  virtual Platform& platform() = 0;
  // The windowed run, once the start scene is live (WindowRun.h). Returns the exit code.
  virtual int Run(Engine& engine, RunReport& report, const RunnerOptions& options, std::istream& in,
                  std::ostream& out, std::ostream& err) = 0;
};

// What the desktop layer offers, through its one entry point. The runner and the layer are built
// together from one tree; the version catches a layer left from another build all the same.
struct DesktopLayer {
  int version;
  // The window for this run, or null (with the reason on `err`) when none opens.
  std::unique_ptr<WindowSession> (*openWindow)(const RunnerOptions& options, std::ostream& err);
};

// Whether this run gets a window: not with --headless, and only where a display is there (an X11
// or Wayland display, or a video driver named in SDL_VIDEODRIVER, such as "offscreen"); a
// screenshot always asks for one.
bool WantsWindow(const RunnerOptions& options, const EnvironmentLookup& environment);

inline constexpr int kDesktopLayerVersion = 1;
inline constexpr const char* kDesktopLayerFile = "gravewick-desktop.so";
inline constexpr const char* kDesktopLayerEntry = "gw_desktop_layer";

}  // namespace gw

// The entry point, looked up by name (kDesktopLayerEntry) once the layer is loaded.
extern "C" const gw::DesktopLayer* gw_desktop_layer();
