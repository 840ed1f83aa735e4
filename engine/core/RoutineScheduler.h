#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace gw {

class Clock;

// Runs the timed routines of all components. Each routine belongs to the component that started
// it and dies with it; the scheduler reads the clock once per frame so that every routine sees the
// same time.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  // Runs the routine up to its first suspension. The handle stays valid (and harmless to stop)
  // after the routine has ended.
  RoutineHandle Start(ObjectId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(ObjectId owner);
  size_t RunningCount() const;

  // Resumes every routine whose wait is over, in the order they were started. Routines started
  // while this runs are first considered on the next call.
  void ResumeDue();

  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    uint64_t id;
    ObjectId owner;
    Routine::Handle handle;
    bool running = false;  // executing right now: destroy it only once it suspends
    bool dead = false;
  };

  bool Due(const Entry& entry) const;
  // Resumes one step of the routine; one that finished is marked dead and compacted away.
  void ResumeEntry(size_t index);
  void Compact();

  const Clock& clock_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of resumes, so that compaction never runs under an iteration
};

}  // namespace gw
