/*
 * Drives coroutines from suspension to suspension. An awaiter writes into the promise what the
 * routine waits for, Due() tests that against the clock, and ResumeEntry() runs the next step.
 * Stopping only marks an entry dead; Compact() later destroys the coroutine frame and drops the
 * entry, once no resume or pass is under way.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace gw {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; it never takes the game down with it.
  try {
    // Rethrows the exception being handled, which works because the coroutine calls this from
    // inside its own catch handler.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

void Routine::promise_type::TimeAwaiter::await_suspend(Handle) noexcept {
  const Clock& clock = *promise.clock;
  promise.waitKind = WaitKind::Time;
  // A zero wait begun in frame 10 has its time already reached, yet is due in frame 11 at the
  // earliest, because Due() also wants a later frame.
  promise.wakeAtNs = clock.nowNs() + Clock::ToNs(seconds);
  // Even a zero wait gives up the rest of the frame.
  promise.wakeAfterFrame = clock.frameCount();
}

void Routine::promise_type::FrameAwaiter::await_suspend(Handle) noexcept {
  promise.waitKind = WaitKind::Frame;
  promise.wakeAfterFrame = promise.clock->frameCount();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner, handle});
  ResumeEntry(entries_.size() - 1);
  return RoutineHandle{id};
}

// Ids start at 1, so an empty handle matches nothing; a routine may stop itself, as its frame
// outlives the current step.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.dead = true;
  Compact();
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.dead = true;
  Compact();
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.dead; }));
}

bool RoutineScheduler::Due(const Entry& entry) const {
  auto& p = entry.handle.promise();
  switch (p.waitKind) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::Frame:
      return clock_.frameCount() > p.wakeAfterFrame;
    case Routine::WaitKind::Time:
      return clock_.frameCount() > p.wakeAfterFrame &&
             clock_.nowNs() + Clock::kToleranceNs >= p.wakeAtNs;
    case Routine::WaitKind::Predicate:
      return p.predicate && p.predicate();
  }
  return true;
}

void RoutineScheduler::ResumeEntry(size_t index) {
  ++depth_;
  entries_[index].running = true;
  Routine::Handle handle = entries_[index].handle;
  // Clears the old wait before running; the next co_await that suspends sets a new one.
  handle.promise().waitKind = Routine::WaitKind::None;
  handle.promise().clock = &clock_;
  handle.resume();
  // The vector may have grown while the routine ran; look the entry up again.
  Entry& entry = entries_[index];
  entry.running = false;
  // final_suspend always suspends, so a finished frame still exists here and is left for Compact()
  // to destroy.
  if (handle.done()) entry.dead = true;
  --depth_;
  Compact();
}

void RoutineScheduler::ResumeDue() {
  if (entries_.empty()) return;
  // Held above zero for the whole loop, so that the Compact() inside ResumeEntry() does nothing
  // and index i keeps naming the same entry.
  ++depth_;
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || entries_[i].running) continue;
    if (!Due(entries_[i])) continue;
    ResumeEntry(i);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  // remove_if keeps the order of the survivors, and with it the order in which routines resume.
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.dead || e.running) return false;
    e.handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace gw
