#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace gw {

// An event of an ad object. Handlers are added on the game's thread and raised on a thread of the
// service, so both sides take the lock; handlers run outside it, so that one may call back into
// the ad.
template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(A...)>;

  void Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }

  void Raise(A... args) const {
    std::vector<Handler> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (const Handler& handler : handlers) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace gw
