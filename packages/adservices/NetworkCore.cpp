#include "packages/adservices/NetworkCore.h"

#include <algorithm>

namespace gw::adsim {

void NetworkCore::Run() {
  std::unique_lock lock(mutex);
  while (!stopping_) {
    if (timers_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return a.second.due < b.second.due || (a.second.due == b.second.due && a.first < b.first);
    });
    if (next->second.due > Clock::now()) {
      // A copy: while the worker waits, the timer may be cancelled and freed.
      Clock::time_point due = next->second.due;
      wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(next->second.task);
    timers_.erase(next);
    ++running_;
    lock.unlock();
    task();
    // The task's captures (ads, callbacks) go before the network counts itself idle again.
    task = nullptr;
    lock.lock();
    --running_;
  }
}

bool NetworkCore::Stop() {
  std::map<uint64_t, Timer> dropped;
  bool idle = false;
  {
    std::lock_guard lock(mutex);
    stopping_ = true;
    dropped.swap(timers_);
    showing.reset();
    idle = running_ == 0;
  }
  wake_.notify_all();
  // `dropped` frees its tasks here, outside the lock: they hold ads whose ends take it.
  return idle;
}

uint64_t NetworkCore::After(double seconds, Task task) {
  if (stopping_) return 0;
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  uint64_t id = nextTimer_++;
  Clock::time_point due = Clock::now() + delay;
  // The worker waits for the earliest timer (or for any, when there is none) and finds the
  // later ones itself once that one is due.
  bool earliest = std::all_of(timers_.begin(), timers_.end(),
                              [due](const auto& timer) { return due < timer.second.due; });
  timers_.emplace(id, Timer{due, std::move(task)});
  if (earliest) wake_.notify_all();
  return id;
}

void NetworkCore::Cancel(uint64_t timer) {
  timers_.erase(timer);
}

bool NetworkCore::Idle() const {
  std::lock_guard lock(mutex);
  return timers_.empty() && running_ == 0;
}

bool NetworkCore::BeginShow(AdFormat format, std::string label,
                            std::function<void(ViewerOutcome)> finish) {
  if (showing) return false;
  ShowSlot slot;
  slot.format = format;
  slot.label = std::move(label);
  slot.outcome = settings.outcome;
  // A viewer who skips or closes leaves halfway through.
  double seconds = settings.viewingSeconds;
  if (slot.outcome != ViewerOutcome::Finished) seconds /= 2;
  slot.endsAt = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  slot.finish = std::move(finish);
  slot.timer = After(seconds, [this] { EndShow(std::nullopt); });
  showing = std::move(slot);
  return true;
}

void NetworkCore::EndShow(std::optional<ViewerOutcome> forced) {
  std::function<void(ViewerOutcome)> finish;
  ViewerOutcome outcome;
  {
    std::lock_guard lock(mutex);
    if (!showing) return;
    outcome = forced.value_or(showing->outcome);
    finish = std::move(showing->finish);
    showing.reset();
  }
  finish(outcome);
}

void NetworkCore::CloseShown() {
  if (!showing) return;
  Cancel(showing->timer);
  showing->timer = After(0, [this] { EndShow(ViewerOutcome::Closed); });
}

}  // namespace gw::adsim
