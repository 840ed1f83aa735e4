#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/store/SqliteHandles.h"

namespace gw {

// Keeps a store's write-ahead log bounded from a thread and connection of its own, so that no
// checkpoint ever runs inside one of the game's writes. (SQLite's automatic checkpoint, which is
// off, would stall a write for milliseconds about once per thousand.)
//
// The log file is reused from its start by the first write that finds it fully copied back into
// the database, and that write syncs the log's new header first. So a checkpoint that completes
// beside the game would hand the game's next write a sync, and under a steady stream of writes a
// checkpoint never completes at all. Once the log holds `kRestartFrames`, the checkpointer
// therefore runs one cycle: passive passes, beside the game's writes, until little was written
// during the last one; then, right after a game write, one more pass and, with the write gate
// closed (the mutex the writer holds around each write), a last pass over whatever was written
// meanwhile and the restarting write itself. Lined up so, the gated step usually falls between
// two writes of a game that writes once a frame. A game write that arrives during it waits for
// that short step, never for SQLite's busy handler, and no game write ever syncs.
//
// Should the writes outpace the disk for long, the log would still grow; past `kMaxFrames` a
// write waits for the running cycle to end, so the log file never exceeds about 14 MiB.
class SqliteCheckpointer {
 public:
  // About 8 MiB of 4 KiB pages: the size at which the log starts over.
  static constexpr int kRestartFrames = 2048;
  // About 14 MiB: the size past which a write waits for the log to start over.
  static constexpr int kMaxFrames = 3584;
  // The gate is closed once no more than this was written during a pass...
  static constexpr int kGateFrames = 64;
  // ...or after this many passes, when the writes outpace the disk.
  static constexpr int kMaxPasses = 4;
  // How long the last pass waits for a game write to line up with; a game that wrote nothing
  // for this long is idle, and any moment is as good.
  static constexpr std::chrono::milliseconds kCommitWait{100};

  // Opens its own connection to `database` and starts the thread; empty when that fails.
  static std::unique_ptr<SqliteCheckpointer> Start(const std::filesystem::path& database,
                                                   std::mutex& writeGate);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Called by the writing connection after each commit with the frames now in its log.
  // Costs a few relaxed atomic operations, and a wake-up of the thread twice per cycle.
  void OnCommit(int walFrames);

  // Called by the writer before each write: returns at once unless the log is over its bound,
  // and then once the running cycle has ended.
  void WaitWhileLogIsFull();

  // No background checkpoint runs while the returned lock is held (SQLite allows one at a time).
  // A cycle waiting for a write to line up with stops waiting: none comes while the writer's
  // thread is here.
  std::unique_lock<std::mutex> Pause();

 private:
  SqliteCheckpointer(SqliteConnection db, std::filesystem::path database, std::mutex& writeGate);
  void Run();
  void RunCycle();
  void WaitForCommit(uint64_t pausesBefore);
  bool CheckpointPassive(int& copiedFrames);
  void RestartLog();

  SqliteConnection db_;
  const std::filesystem::path database_;
  std::mutex& writeGate_;

  std::atomic<int> walFrames_{0};  // frames in the log after the last commit
  // The first cycle runs at start, without waiting for a write: it copies back what a crashed run
  // left in the log and primes the log, so that the game's first write does not sync it.
  std::atomic<bool> cycleRequested_{true};
  bool firstCycle_ = true;  // used by the thread only
  std::atomic<bool> commitAwaited_{false};

  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::condition_variable cycleEnded_;
  std::condition_variable committed_;
  uint64_t cycles_ = 0;  // guarded by wakeMutex_
  uint64_t pauses_ = 0;  // guarded by wakeMutex_
  bool stop_ = false;    // guarded by wakeMutex_

  std::mutex checkpointMutex_;  // held during every checkpoint of this connection
  bool reportedFailure_ = false;

  std::thread thread_;  // last: starts after everything it uses exists
};

}  // namespace gw
