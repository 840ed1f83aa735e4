// The desktop layer's entry point: the one name the runner looks up in the module
// (WindowSession.h), and the window session it hands out.

#include <memory>
#include <ostream>

#include "app/WindowRun.h"
#include "app/WindowSession.h"

namespace gw {
namespace {

class DesktopWindowSession final : public WindowSession {
 public:
  explicit DesktopWindowSession(std::unique_ptr<DesktopRuntime> desktop)
      : desktop_(std::move(desktop)) {}

  Platform& platform() override { return desktop_->platform(); }
  int Run(Engine& engine, RunReport& report, const RunnerOptions& options, std::istream& in,
          std::ostream& out, std::ostream& err) override {
    return RunInWindow(engine, *desktop_, report, options, in, out, err);
  }

 private:
  std::unique_ptr<DesktopRuntime> desktop_;
};

std::unique_ptr<WindowSession> OpenWindowSession(const RunnerOptions& options, std::ostream& err) {
  std::unique_ptr<DesktopRuntime> desktop = OpenWindow(options, err);
  if (!desktop) return nullptr;
  return std::make_unique<DesktopWindowSession>(std::move(desktop));
}

constexpr DesktopLayer kLayer{kDesktopLayerVersion, &OpenWindowSession};

}  // namespace
}  // namespace gw

extern "C" const gw::DesktopLayer* gw_desktop_layer() {
  return &gw::kLayer;
}
