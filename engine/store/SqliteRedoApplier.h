#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/store/RedoLogFile.h"
#include "engine/store/SqliteSettingsWriter.h"

namespace gw {

// Applies the records of the redo log to the database from a thread of its own, so that the
// game's thread never runs SQLite for a write: no commit, no checkpoint, no sync lands in a frame.
// The thread wakes every `interval`, or at once when the log fills past an eighth or a caller
// asks, and applies everything published so far in one transaction. When the database refuses,
// the records stay in the log, a warning says so once, and the thread tries again after
// `retryDelay`; they are not lost, since the next run replays the log.
//
// The writer thread (the game's) publishes and waits; the database connection is used under
// `connection`, which the store also takes for its own use of it.
class SqliteRedoApplier {
 public:
  struct Timing {
    std::chrono::milliseconds interval{50};
    std::chrono::milliseconds retryDelay{100};
  };

  // Starts the thread with the records from `applied` to `written` pending.
  SqliteRedoApplier(SqliteSettingsWriter& writer, std::mutex& connection, const RedoLogFile& log,
                    std::filesystem::path database, uint64_t applied, uint64_t written,
                    Timing timing);
  // Stops the thread; what it has not applied stays in the log.
  ~SqliteRedoApplier();
  SqliteRedoApplier(const SqliteRedoApplier&) = delete;
  SqliteRedoApplier& operator=(const SqliteRedoApplier&) = delete;

  // The log holds whole records up to `written`. A few relaxed atomic operations, as a rule.
  void Publish(uint64_t written);

  // Returns true once a record ending at `end` can be written without overwriting a pending
  // one; false after `wait`, as soon as an attempt made after the call failed, or at once when
  // the last attempt failed.
  bool WaitForSpace(uint64_t end, std::chrono::milliseconds wait);

  // Returns true once everything published is in the database; false after `wait` or as soon
  // as an attempt made after the call failed.
  bool Drain(std::chrono::milliseconds wait);

 private:
  template <typename Done>
  bool AwaitAttempt(std::chrono::milliseconds wait, Done done, bool unlessFailing);
  void Run();
  bool ApplyPending();

  SqliteSettingsWriter& writer_;
  std::mutex& connection_;
  const RedoLogFile& log_;
  const std::filesystem::path database_;
  const Timing timing_;

  std::atomic<uint64_t> written_;
  std::atomic<uint64_t> applied_;
  std::atomic<bool> requested_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable progress_;
  uint64_t requests_ = 0;  // guarded by mutex_, as are the three below
  uint64_t served_ = 0;    // the requests made before the last attempt began
  bool lastFailed_ = false;
  bool stop_ = false;
  bool reportedFailure_ = false;  // used by the thread only

  std::thread thread_;  // last: starts after everything it uses exists
};

}  // namespace gw
