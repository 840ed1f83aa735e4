#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/store/RedoLogFile.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteHandles.h"
#include "engine/store/SqliteRedoApplier.h"
#include "engine/store/SqliteSettingsWriter.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreMirror.h"

namespace gw {

struct SqliteStoreOptions {
  // Room in the redo log for writes the database has not taken yet: minutes of writes at one a
  // frame, some tens of milliseconds of them flat out.
  size_t logCapacity = 1u << 20;
  // How long a write waits for room in a full log, and a barrier or the close for the log to be
  // applied, before giving up.
  std::chrono::milliseconds wait{1000};
  SqliteRedoApplier::Timing timing;
};

// The settings store on disk: one SQLite database, "settings.db" in the data directory, in WAL
// mode with synchronous NORMAL, and its redo log "settings.db-redo". A write goes into the redo
// log with one system call, so it has reached the operating system when it returns and survives
// a crash of the game; a thread of the store applies the log to the database in batches, and the
// next open replays whatever a crash left in it. Barrier applies everything, checkpoints with
// syncs and refreshes the backup, which adds power loss. Reads come from a mirror loaded at open
// and never touch the disk. The file is held for the whole process: another process, such as a
// second instance of the game, gets no store in the same directory.
//
// A write that cannot be kept (the log refuses it, or is full while the database takes nothing)
// is logged and leaves the mirror as it was: what this run reads is always what the next run
// will find. A database that refuses for a while only delays the log's writes.
//
// Calls come from one thread, the game's main thread.
class SqliteStore final : public SettingsStore {
 public:
  // Opens the store in `dataDir` (created when missing). A store file that is corrupt or
  // unreadable is moved aside with its -wal, -shm and -redo files, the backup is restored when
  // there is a sound one and a fresh store is started otherwise; a warning names the files.
  // Returns empty, with a warning, only when no store can be had in `dataDir` at all. Never
  // throws.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dataDir,
                                           const SqliteStoreOptions& options = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;

  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;

  bool HasKey(const std::string& key) const override;
  std::optional<StoredType> TypeOf(const std::string& key) const override;

  // Applies the redo log, checkpoints the whole WAL into the database with syncs on both, then
  // refreshes "settings.db.bak". Takes milliseconds; meant for pause, focus loss and quit.
  void Barrier() override;

 private:
  SqliteStore(StoreFiles files, const SqliteStoreOptions& options, SqliteConnection db,
              StoreMirror mirror);
  void OpenLog();
  void Set(const std::string& key, StoredValue value);
  // For a value too large for the log, or a store without one: straight into the database.
  void WriteThrough(const std::string& key, StoredValue value);
  void NotWritten(const std::string& key, const std::string& why) const;

  const StoreFiles files_;
  const SqliteStoreOptions options_;
  SqliteConnection db_;
  SqliteSettingsWriter writer_;  // after the connection it writes through
  std::mutex connection_;        // held by whoever uses db_ once the applier runs
  StoreMirror mirror_;
  std::unique_ptr<RedoLogFile> log_;  // empty when no log could be had
  uint64_t written_ = 0;              // the log's position after the last record
  uint32_t nextSequence_ = 1;
  std::unique_ptr<SqliteRedoApplier> applier_;  // last: it uses everything above
};

}  // namespace gw
