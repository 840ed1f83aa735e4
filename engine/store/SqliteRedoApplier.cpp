/*
 * Moves the records of the redo log into the database on one worker thread. written_ and applied_
 * are log positions counted across laps of the ring, and what lies between them is pending.
 * Callers ask for an attempt by raising requests_; the worker copies that number to served_
 * afterwards, which tells a waiter whether an attempt began after its call.
 */
#include "engine/store/SqliteRedoApplier.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoreFiles.h"

namespace gw {

SqliteRedoApplier::SqliteRedoApplier(SqliteSettingsWriter& writer, std::mutex& connection,
                                     const RedoLogFile& log, std::filesystem::path database,
                                     uint64_t applied, uint64_t written, Timing timing)
    : writer_(writer),
      connection_(connection),
      log_(log),
      database_(std::move(database)),
      timing_(timing),
      written_(written),
      applied_(applied),
      requested_(written != applied),
      requests_(written != applied ? 1 : 0),
      thread_([this] { Run(); }) {}

// An attempt already under way runs to its end before the join returns.
SqliteRedoApplier::~SqliteRedoApplier() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  progress_.notify_all();
  thread_.join();
}

void SqliteRedoApplier::Publish(uint64_t written) {
  written_.store(written, std::memory_order_release);
  // With a capacity of 8192 bytes, 1024 pending ones are left to the timer and 1025 ask for an
  // attempt.
  if (written - applied_.load(std::memory_order_relaxed) <= log_.Capacity() / 8) return;
  // Until the worker clears the flag, further calls return here without taking the mutex.
  if (requested_.exchange(true, std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(mutex_);
    ++requests_;
  }
  wake_.notify_one();
}

template <typename Done>
bool SqliteRedoApplier::AwaitAttempt(std::chrono::milliseconds wait, Done done,
                                     bool unlessFailing) {
  if (done()) return true;
  std::unique_lock lock(mutex_);
  if (unlessFailing && lastFailed_) return done();
  const uint64_t request = ++requests_;
  requested_.store(true, std::memory_order_relaxed);
  wake_.notify_one();
  // If request 5 is made while the worker serves 4, a failure of that attempt sets served_ to 4
  // and the wait goes on to the next one.
  progress_.wait_for(lock, wait,
                     [&] { return done() || stop_ || (served_ >= request && lastFailed_); });
  return done();
}

// With a capacity of 8192 and applied_ at 1000, a record ending at 9192 fits; one ending at 9193
// would overwrite a pending byte.
bool SqliteRedoApplier::WaitForSpace(uint64_t end, std::chrono::milliseconds wait) {
  // While the database refuses, a full log refuses at once: waiting again for each write would
  // stall every frame that writes.
  return AwaitAttempt(
      wait, [&] { return end - applied_.load(std::memory_order_acquire) <= log_.Capacity(); },
      true);
}

bool SqliteRedoApplier::Drain(std::chrono::milliseconds wait) {
  return AwaitAttempt(
      wait,
      [&] {
        return applied_.load(std::memory_order_acquire) == written_.load(std::memory_order_relaxed);
      },
      false);
}

void SqliteRedoApplier::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (lastFailed_) {
      // A refusing database refuses again at once; asking sooner would only spin.
      wake_.wait_for(lock, timing_.retryDelay, [this] { return stop_; });
    } else {
      wake_.wait_for(lock, timing_.interval, [this] { return stop_ || requests_ != served_; });
    }
    if (stop_) return;
    // Both are taken before the attempt, so a request made during it stays above served_ and gets
    // an attempt of its own.
    const uint64_t serving = requests_;
    requested_.store(false, std::memory_order_relaxed);
    lock.unlock();
    const bool applied = ApplyPending();
    lock.lock();
    served_ = serving;
    lastFailed_ = !applied;
    progress_.notify_all();
  }
}

bool SqliteRedoApplier::ApplyPending() {
  const uint64_t written = written_.load(std::memory_order_acquire);
  uint64_t position = applied_.load(std::memory_order_relaxed);
  if (position == written) return true;

  std::vector<RedoRecord> records;
  while (position < written) {
    size_t span = 0;
    std::optional<RedoRecord> record =
        DecodeRedoRecord(log_.Id(), log_.View(position, written), std::nullopt, span);
    if (record) {
      position += span;
      records.push_back(std::move(*record));
      continue;
    }
    // What the writer left at the end of a lap; the next record starts the next one.
    const uint64_t lapStart = position - position % log_.Capacity() + log_.Capacity();
    // With a capacity of 4096, a failure at 5000 moves on to 8192. A failure at a lap's start, or
    // with nothing published beyond the lap, ends the reading.
    if (position % log_.Capacity() == 0 || lapStart >= written) {
      Log::Warning("Settings store " + Quoted(database_) +
                   ": the log of pending writes holds an unreadable record; skipped it and what "
                   "follows it");
      break;
    }
    position = lapStart;
  }

  if (!records.empty()) {
    Error problem;
    {
      std::lock_guard using_(connection_);
      problem = writer_.Apply(records, records.back().sequence);
    }
    if (problem) {
      if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::Warning("Settings store " + Quoted(database_) + ": " + std::to_string(records.size()) +
                     " pending writes could not be applied yet (" + *problem +
                     "); they stay in the log and are tried again");
      }
      // applied_ has not moved, so the next attempt decodes these records again, with any newer
      // ones.
      return false;
    }
    if (reportedFailure_) {
      reportedFailure_ = false;
      Log::Info("Settings store " + Quoted(database_) + ": the pending writes are applied");
    }
  }
  // Stored only after the commit: from here on the writer may reuse these bytes.
  applied_.store(written, std::memory_order_release);
  return true;
}

}  // namespace gw
