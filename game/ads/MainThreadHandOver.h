#pragma once

#include <functional>
#include <mutex>

namespace gw {

class MainThreadQueue;

// Carries effects from a service's threads to the engine's main-thread queue, where the loop runs
// them between frames. Once closed (its owner is going away) it drops whatever is posted, so a
// late callback of a service never reaches a queue or component that is gone.
class MainThreadHandOver {
 public:
  explicit MainThreadHandOver(MainThreadQueue& queue) : queue_(&queue) {}

  // Any thread.
  void Post(std::function<void()> effect);
  // Main thread. No post reaches the queue after this returns.
  void Close();

 private:
  std::mutex mutex_;
  MainThreadQueue* queue_;
};

}  // namespace gw
