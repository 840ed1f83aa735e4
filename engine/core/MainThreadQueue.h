#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace gw {

// Services that call back from other threads post here; the loop drains it between frames, so
// every effect of a callback happens on the main thread.
class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs what was posted before the call; tasks posted while draining wait for the next drain.
  void Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace gw
