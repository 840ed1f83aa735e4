/*
 * Settles whether a run wants a window by checks in order, the first match deciding.
 */
#include "app/WindowSession.h"

namespace gw {

bool WantsWindow(const RunnerOptions& options, const EnvironmentLookup& environment) {
  if (options.headless) return false;
  if (!options.screenshot.empty()) return true;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (auto value = environment(name); value && !value->empty()) return true;
  // Reached only when both display variables are unset or empty.
  auto driver = environment("SDL_VIDEODRIVER");
  return driver && !driver->empty() && *driver != "dummy";
}

}  // namespace gw
