#include "app/WindowRun.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <string>

#include "app/AdOverlay.h"
#include "app/Console.h"
#include "app/LineReader.h"
#include "app/MenuPictures.h"
#include "app/QuickMatchBot.h"
#include "app/RunReport.h"
#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "packages/adservices/AdServices.h"

namespace gw {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
// A frame never counts for more than this much game time, so a stall (a dragged window, a
// debugger) does not throw the game forward.
constexpr int64_t kLongestFrameNs = 100'000'000;

bool WriteScreenshot(DesktopRuntime& desktop, const RunnerOptions& options, RunReport& report,
                     std::ostream& err) {
  std::string error;
  if (!WritePng(options.screenshot.string(), desktop.Capture(), &error)) {
    err << "gravewick: --screenshot: " << error << std::endl;
    return false;
  }
  report.Line("screenshot written to " + options.screenshot.string());
  return true;
}

int ServeConsoleInWindow(Engine& engine, DesktopRuntime& desktop, RunReport& report,
                         std::istream& in, std::ostream& out) {
  auto showFrame = [&] {
    desktop.PumpEvents(engine, static_cast<float>(Engine::kDefaultFrameNs) * 1e-9f);
    desktop.Render(engine);
    desktop.Present();
    desktop.PaceFrame();
  };
  Console console(engine, [&] {
    report.AfterFrame();
    desktop.AfterStep(engine);
    showFrame();
  });
  LineReader reader(in);
  while (!console.finished() && !engine.platform().QuitRequested()) {
    std::string line;
    bool ended = false;
    if (reader.Take(&line, &ended)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out << console.Execute(line) << '\n' << std::flush;
      continue;
    }
    if (ended) break;  // end of input ends the run like `quit`
    // Nobody typed: the frame stands still and is drawn again.
    desktop.Render(engine);
    desktop.Present();
    desktop.PaceFrame();
    desktop.PumpEvents(engine, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return kExitOk;
}

// The simulated ad network's banners and full-screen ads, drawn over the game while it lives.
class AdOverlayBinding {
 public:
  explicit AdOverlayBinding(DesktopRuntime& desktop) : desktop_(desktop) {
    std::shared_ptr<const AdServices::Set> services = AdServices::Current();
    if (!services || !services->simulation) return;
    overlay_ = std::make_unique<AdOverlay>(services->simulation);
    desktop_.SetOverlay(overlay_.get());
  }
  ~AdOverlayBinding() { desktop_.SetOverlay(nullptr); }
  AdOverlayBinding(const AdOverlayBinding&) = delete;
  AdOverlayBinding& operator=(const AdOverlayBinding&) = delete;

 private:
  DesktopRuntime& desktop_;
  std::unique_ptr<AdOverlay> overlay_;
};

// The loading screen: while a scene is built, the window shows how far it has come.
class LoadProgressBinding {
 public:
  LoadProgressBinding(Engine& engine, DesktopRuntime& desktop)
      : engine_(engine),
        progress_([&engine, &desktop](float done) { desktop.ShowLoadProgress(engine, done); }) {
    engine_.services().Provide(progress_);
  }
  ~LoadProgressBinding() {
    static LoadProgress nobody{nullptr};
    engine_.services().Provide(nobody);
  }
  LoadProgressBinding(const LoadProgressBinding&) = delete;
  LoadProgressBinding& operator=(const LoadProgressBinding&) = delete;

 private:
  Engine& engine_;
  LoadProgress progress_;
};

}  // namespace

std::unique_ptr<DesktopRuntime> OpenWindow(const RunnerOptions& options, std::ostream& err) {
  DesktopSettings settings;
  settings.window.width = options.windowWidth;
  settings.window.height = options.windowHeight;
  settings.window.fullscreen = options.fullscreen;
  settings.fpsCap = options.fpsCap;
  settings.assetDir = options.assetDir.string();
  std::string error;
  std::unique_ptr<DesktopRuntime> desktop = DesktopRuntime::Open(settings, &error);
  if (!desktop)
    err << "gravewick: no window: " << error << std::endl;
  else
    Log::Info("Window: " + desktop->window().Description());
  if (desktop) InstallMenuPictures(*desktop);
  return desktop;
}

int RunInWindow(Engine& engine, DesktopRuntime& desktop, RunReport& report,
                const RunnerOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  AdOverlayBinding ads(desktop);
  LoadProgressBinding loading(engine, desktop);
  desktop.AfterStep(engine);
  if (options.console && options.screenshot.empty())
    return ServeConsoleInWindow(engine, desktop, report, in, out);

  bool screenshot = !options.screenshot.empty();
  if (!screenshot && !options.secondsGiven && !options.eventLog.empty()) {
    // The bot's show, drawn frame by frame. The window's own input is left unread: the run
    // must play the same as without a window.
    PlayModesDemo(engine, report, [&] {
      desktop.AfterStep(engine);
      desktop.Render(engine);
      desktop.Present();
    });
    return kExitOk;
  }
  int64_t screenshotNs = Clock::ToNs(options.screenshotAfter);
  int64_t endNs = options.secondsGiven ? Clock::ToNs(options.seconds) : -1;
  auto last = std::chrono::steady_clock::now();
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    int64_t realNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
    last = now;
    // A screenshot run steps fixed frames, so the picture shows the same moment on any machine.
    int64_t frameNs =
        screenshot ? Engine::kDefaultFrameNs : std::clamp<int64_t>(realNs, 0, kLongestFrameNs);
    desktop.PumpEvents(engine, static_cast<float>(frameNs) * 1e-9f);
    if (engine.platform().QuitRequested()) break;
    bool due = screenshot && engine.clock().unscaledNowNs() + Clock::kToleranceNs >= screenshotNs;
    // Under a full-screen ad the game stands still, as on a device; a screenshot run keeps
    // stepping, so that its picture shows the moment it asked for.
    bool held = desktop.overlayModal() && !screenshot;
    if (!due && !held) {
      engine.Step(frameNs);
      report.AfterFrame();
      desktop.AfterStep(engine);
      due = screenshot && engine.clock().unscaledNowNs() + Clock::kToleranceNs >= screenshotNs;
    }
    desktop.Render(engine);
    if (due) return WriteScreenshot(desktop, options, report, err) ? kExitOk : kExitFailed;
    desktop.Present();
    if (engine.platform().QuitRequested()) break;
    if (endNs >= 0 && engine.clock().unscaledNowNs() + Clock::kToleranceNs >= endNs) break;
    if (!screenshot) desktop.PaceFrame();
  }
  return kExitOk;
}

}  // namespace gw
