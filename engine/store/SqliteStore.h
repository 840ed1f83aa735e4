#pragma once

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteCheckpointer.h"
#include "engine/store/SqliteHandles.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreMirror.h"

namespace gw {

// The settings store on disk: one SQLite database, "settings.db" in the data directory, in WAL
// mode with synchronous NORMAL. Each write is its own committed statement, so it has reached the
// operating system when it returns and survives a crash of the game; Barrier adds power loss.
// Reads come from a mirror loaded at open and never touch the disk. A thread of the store's own
// keeps the log bounded (SqliteCheckpointer). The file is held for the whole process: another
// process, such as a second instance of the game, gets no store in the same directory.
//
// A write that the database refuses (disk full, I/O error) is logged and leaves both the file and
// the mirror as they were: what this run reads is always what the next run will find.
//
// Calls come from one thread, the game's main thread.
class SqliteStore final : public SettingsStore {
 public:
  // Opens the store in `dataDir` (created when missing). A store file that is corrupt or
  // unreadable is moved aside with its -wal and -shm files, the backup is restored when there
  // is a sound one and a fresh store is started otherwise; a warning names the files. Returns
  // empty, with a warning, only when no store can be had in `dataDir` at all. Never throws.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dataDir);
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

  // Checkpoints the whole log into the database with syncs on both, then refreshes
  // "settings.db.bak". Takes milliseconds; meant for pause, focus loss and quit.
  void Barrier() override;

 private:
  SqliteStore(StoreFiles files, SqliteConnection db, StoreMirror mirror);
  void Set(const std::string& key, StoredValue value);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int walFrames);

  const StoreFiles files_;
  SqliteConnection db_;
  StoreMirror mirror_;
  std::array<SqliteStatement, 3> upserts_;  // by the index of the value's type in StoredValue
  std::mutex writeGate_;
  std::unique_ptr<SqliteCheckpointer> checkpointer_;  // after what it refers to
};

}  // namespace gw
