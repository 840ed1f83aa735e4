/*
 * Posting and closing take the same mutex, so an effect either enters the queue before Close
 * returns or is dropped.
 */
#include "game/ads/MainThreadHandOver.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace gw {

void MainThreadHandOver::Post(std::function<void()> effect) {
  std::lock_guard lock(mutex_);
  if (queue_) queue_->Post(std::move(effect));
}

void MainThreadHandOver::Close() {
  std::lock_guard lock(mutex_);
  queue_ = nullptr;
}

}  // namespace gw
