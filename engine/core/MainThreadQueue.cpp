/*
 * Collects tasks from other threads and runs them in posting order, outside the lock, so that a
 * running task may itself call Post.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace gw {

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace gw
