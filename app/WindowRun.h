#pragma once

#include <iosfwd>
#include <memory>

#include "app/RunnerOptions.h"
#include "app/WindowSession.h"
#include "engine/platform/desktop/DesktopRuntime.h"

namespace gw {

class Engine;
class RunReport;

// The window for this run, or null (with the reason on `err`) when none opens.
std::unique_ptr<DesktopRuntime> OpenWindow(const RunnerOptions& options, std::ostream& err);

// The windowed run, once the start scene is live: frames of real time (capped by --fps-cap), or
// with --screenshot fixed 1/60 s frames until the screenshot is written. With --console, time
// advances only through the console's step and wait, exactly as in a headless run; each frame
// they run is shown (paced by the cap, so a `wait` can be played through), and between commands
// the window keeps drawing. Returns the process exit code.
int RunInWindow(Engine& engine, DesktopRuntime& desktop, RunReport& report,
                const RunnerOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace gw
