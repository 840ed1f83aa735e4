#include "engine/store/SqliteCheckpointer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SqliteStoreFile.h"
#include "engine/store/StoreFiles.h"

namespace gw {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::filesystem::path& database,
                                                              std::mutex& writeGate) {
  SqliteOpenResult opened = OpenSqlite(database, SQLITE_OPEN_READWRITE, kStoreVfs);
  if (!opened.connection) {
    Log::Warning("Settings store " + Quoted(database) +
                 ": could not open the checkpoint connection: " + opened.error);
    return nullptr;
  }
  ConfigureStoreConnection(opened.connection.get());
  return std::unique_ptr<SqliteCheckpointer>(
      new SqliteCheckpointer(std::move(opened.connection), database, writeGate));
}

SqliteCheckpointer::SqliteCheckpointer(SqliteConnection db, std::filesystem::path database,
                                       std::mutex& writeGate)
    : db_(std::move(db)),
      database_(std::move(database)),
      writeGate_(writeGate),
      thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard lock(wakeMutex_);
    stop_ = true;
  }
  wake_.notify_one();
  committed_.notify_one();
  thread_.join();
}

void SqliteCheckpointer::OnCommit(int walFrames) {
  walFrames_.store(walFrames, std::memory_order_relaxed);
  if (commitAwaited_.load(std::memory_order_relaxed)) {
    {
      std::lock_guard lock(wakeMutex_);
      commitAwaited_.store(false, std::memory_order_relaxed);
    }
    committed_.notify_one();
  }
  if (walFrames < kRestartFrames || cycleRequested_.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(wakeMutex_);
    cycleRequested_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_one();
}

void SqliteCheckpointer::WaitWhileLogIsFull() {
  if (walFrames_.load(std::memory_order_relaxed) < kMaxFrames) return;
  std::unique_lock lock(wakeMutex_);
  // Ask for a cycle (one may have ended without starting the log over) and wait for one to end,
  // whether or not it manages: a failing disk fails the writes too, and they must not hang on it.
  const uint64_t cycle = cycles_;
  cycleRequested_.store(true, std::memory_order_relaxed);
  wake_.notify_one();
  cycleEnded_.wait(lock, [&] {
    return stop_ || cycles_ != cycle || walFrames_.load(std::memory_order_relaxed) < kMaxFrames;
  });
}

std::unique_lock<std::mutex> SqliteCheckpointer::Pause() {
  {
    std::lock_guard lock(wakeMutex_);
    ++pauses_;
  }
  committed_.notify_one();
  return std::unique_lock(checkpointMutex_);
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(wakeMutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || cycleRequested_.load(std::memory_order_relaxed); });
    if (stop_) return;
    lock.unlock();
    RunCycle();
    lock.lock();
    // Cleared only now, so the writes made during the cycle do not ask for another one.
    cycleRequested_.store(false, std::memory_order_relaxed);
    ++cycles_;
    cycleEnded_.notify_all();
  }
}

void SqliteCheckpointer::RunCycle() {
  std::lock_guard checkpointing(checkpointMutex_);
  uint64_t pausesBefore = 0;
  {
    std::lock_guard lock(wakeMutex_);
    pausesBefore = pauses_;
  }
  int copiedFrames = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (!CheckpointPassive(copiedFrames)) return;
    const int frames = walFrames_.load(std::memory_order_relaxed);
    if (frames - copiedFrames <= kGateFrames || frames >= kMaxFrames) break;
  }
  // Line the last pass up with a game write, except at start, before the game writes, and for a
  // writer held at the bound, which makes no write to wait for.
  const bool firstCycle = std::exchange(firstCycle_, false);
  if (!firstCycle && walFrames_.load(std::memory_order_relaxed) < kMaxFrames) {
    WaitForCommit(pausesBefore);
    if (!CheckpointPassive(copiedFrames)) return;
  }
  RestartLog();
}

void SqliteCheckpointer::WaitForCommit(uint64_t pausesBefore) {
  std::unique_lock lock(wakeMutex_);
  commitAwaited_.store(true, std::memory_order_relaxed);
  committed_.wait_for(lock, kCommitWait, [&] {
    return stop_ || pauses_ != pausesBefore || !commitAwaited_.load(std::memory_order_relaxed);
  });
  commitAwaited_.store(false, std::memory_order_relaxed);
}

bool SqliteCheckpointer::CheckpointPassive(int& copiedFrames) {
  int logFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &logFrames, &copiedFrames);
  if (rc == SQLITE_OK) {
    reportedFailure_ = false;
    return true;
  }
  // Another connection is checkpointing; the next cycle picks up what it leaves.
  if ((rc & 0xff) == SQLITE_BUSY) return false;
  // A failing disk would fail every pass; one warning per run of failures is enough.
  if (!reportedFailure_) {
    reportedFailure_ = true;
    Log::Warning("Settings store " + Quoted(database_) +
                 ": background checkpoint failed: " + SqliteError(db_.get()));
  }
  return false;
}

void SqliteCheckpointer::RestartLog() {
  std::lock_guard gate(writeGate_);
  // With the writer held, this pass leaves the log fully copied back...
  int copiedFrames = 0;
  if (!CheckpointPassive(copiedFrames)) return;
  // ...and this write starts it over, so the game's next one does not sync its header.
  if (PrimeLog(db_.get())) walFrames_.store(1, std::memory_order_relaxed);
}

}  // namespace gw
