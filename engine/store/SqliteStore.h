#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"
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
  // The files of the redo log: the machine's, or a test's fake disk.
  FileSystem* fileSystem = &FileSystem::Native();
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
// is refused: its Set returns why, the mirror stays as it was (what this run reads is always what
// the next run will find), the refusal listener is told, and the first refusal of a run of them
// is logged. A database that refuses for a while only delays the log's writes. A store whose
// files cannot be written (a read-only medium, read-only files) is opened read-only: reads work,
// every write is refused, one warning at open says why, and nothing is moved.
//
// Calls come from one thread, the game's main thread.
class SqliteStore final : public SettingsStore {
 public:
  // Opens the store in `dataDir` (created when missing). A store file that is corrupt or
  // unreadable is moved aside with its -wal, -shm and -redo files, the backup is restored when
  // there is a sound one and a fresh store is started otherwise; a warning names the files. A
  // redo log that is damaged is applied as far as it is sound, moved aside and replaced by a new
  // one.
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

  Error SetInt(const std::string& key, int32_t value) override;
  Error SetFloat(const std::string& key, float value) override;
  Error SetString(const std::string& key, const std::string& value) override;

  bool HasKey(const std::string& key) const override;
  std::optional<StoredType> TypeOf(const std::string& key) const override;
  uint64_t Revision() const override { return revision_; }

  // Applies the redo log, checkpoints the whole WAL into the database with syncs on both, then
  // refreshes "settings.db.bak". Takes milliseconds; meant for pause, focus loss and quit.
  void Barrier() override;

  // Why this store refuses every write (its files cannot be written), or empty.
  const std::string& ReadOnlyReason() const { return readOnly_; }

 private:
  SqliteStore(StoreFiles files, const SqliteStoreOptions& options, SqliteConnection db,
              StoreMirror mirror, std::string readOnly);
  void OpenLog();
  // A log whose chain is broken or whose file is damaged: its sound records go to the database,
  // it is moved aside and a new log with a new id takes its place. False when the database
  // refused them; the log then stays as it is and the store takes no writes.
  bool ReplaceDamagedLog(RedoLogFile::Chain& chain, const std::string& damage);
  // A log made for another store (its owner is not this store's identity): nothing of it is
  // applied; it is moved aside and a new log takes its place. False when there is no log now.
  bool ReplaceForeignLog();
  // Moves the closed log aside and starts an empty one; `report` opens the one warning.
  bool SetLogAsideAndStartAnew(std::string report);
  Error Set(const std::string& key, StoredValue value);
  // For a value too large for the log, or a store without one: straight into the database.
  Error WriteThrough(const std::string& key, StoredValue value);
  Error Refuse(const std::string& key, const std::string& why);
  void Kept();

  const StoreFiles files_;
  const SqliteStoreOptions options_;
  SqliteConnection db_;                           // empty for a read-only store
  std::unique_ptr<SqliteSettingsWriter> writer_;  // after the connection it writes through
  std::string readOnly_;
  bool refusing_ = false;  // the last write was refused: the next refusal is not logged again
  std::mutex connection_;  // held by whoever uses db_ once the applier runs
  StoreMirror mirror_;
  uint64_t revision_ = 0;  // writes kept (what the store holds at open is where it starts)
  std::unique_ptr<RedoLogFile> log_;  // empty when no log could be had
  uint64_t written_ = 0;              // the log's position after the last record
  uint32_t nextSequence_ = 1;
  uint32_t identity_ = 0;  // StoreIdentity of the database: the owner of its logs
  std::unique_ptr<SqliteRedoApplier> applier_;  // last: it uses everything above
};

}  // namespace gw
