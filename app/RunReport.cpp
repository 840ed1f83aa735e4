#include "app/RunReport.h"

#include <cstdio>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace gw {

RunReport::RunReport(std::ostream& out)
    : out_(out),
      mainThread_(std::this_thread::get_id()),
      sinkId_(Log::AddSink([this](const LogLine& line) {
        Line(std::string(LogLevelName(line.level)) + ": " + line.text);
      })) {}

RunReport::~RunReport() {
  Log::RemoveSink(sinkId_);
}

void RunReport::SetEngine(Engine* engine) {
  std::lock_guard lock(mutex_);
  engine_ = engine;
  // The engine starts in an unnamed empty scene; only real changes are worth a line.
  lastScene_ = engine ? &engine->activeScene() : nullptr;
}

int64_t RunReport::NowNs() const {
  // The clock belongs to the main thread; other threads get the last frame's time.
  if (engine_ && std::this_thread::get_id() == mainThread_) return engine_->clock().unscaledNowNs();
  return lastFrameNs_.load();
}

void RunReport::AfterFrame() {
  std::lock_guard lock(mutex_);
  if (!engine_) return;
  lastFrameNs_ = engine_->clock().unscaledNowNs();
  // A completed load allocates the new scene while the old one still exists, so two scenes in a
  // row never share an address: comparing addresses also catches a reload of the same scene.
  const Scene& scene = engine_->activeScene();
  if (&scene == lastScene_) return;
  lastScene_ = &scene;
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%.2f s] ", static_cast<double>(NowNs()) * 1e-9);
  out_ << stamp << "scene \"" << scene.name() << "\" (build index " << scene.buildIndex() << ")"
       << std::endl;
}

void RunReport::Line(const std::string& text) {
  std::lock_guard lock(mutex_);
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%.2f s] ", static_cast<double>(NowNs()) * 1e-9);
  out_ << stamp << text << std::endl;
}

}  // namespace gw
