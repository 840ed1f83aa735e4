#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

namespace gw {

class Engine;
class EventLog;
class Scene;

// The lines a run writes about itself, each stamped with the run's time: log lines from any
// thread, and a line for every change of the active scene.
//   [3.02 s] scene "MainMenu" (build index 1)
//   [3.02 s] warning: ...
class RunReport {
 public:
  explicit RunReport(std::ostream& out);
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  // Stamps lines with this engine's unscaled time from now on; null before it exists and once it
  // is being torn down.
  void SetEngine(Engine* engine);
  // Also notes every frame in this event log from now on (null: no more).
  void SetEventLog(EventLog* events);
  // Writes the scene line when the active scene is another one than at the last call.
  void AfterFrame();
  void Line(const std::string& text);

 private:
  int64_t NowNs() const;

  std::ostream& out_;
  std::mutex mutex_;
  std::thread::id mainThread_;
  Engine* engine_ = nullptr;
  EventLog* events_ = nullptr;
  // The time of the last finished frame, for lines from other threads.
  std::atomic<int64_t> lastFrameNs_{0};
  const Scene* lastScene_ = nullptr;
  int sinkId_;
};

}  // namespace gw
