#pragma once

#include <functional>
#include <utility>

namespace gw {

// Told how far the scene being built has come (0 as it starts, 1 when it is built), so that a
// window can show a loading screen meanwhile. Whoever shows one provides this as a service of
// the world; the scene that is being left is still whole while it hears from it. Called on the
// main thread from inside the world's step: the listener must not change the world.
class LoadProgress {
 public:
  explicit LoadProgress(std::function<void(float)> listener) : listener_(std::move(listener)) {}
  void Report(float done) const {
    if (listener_) listener_(done);
  }

 private:
  std::function<void(float)> listener_;
};

}  // namespace gw
