#include "engine/store/SqliteBackup.h"

#include <cstdint>
#include <system_error>

#include "engine/store/SqliteHandles.h"
#include "engine/store/SqliteStoreSchema.h"
#include "engine/store/StoreFiles.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

int64_t CountSettings(sqlite3* db) {
  SqliteStatement count = PrepareSqlite(db, "SELECT count(*) FROM settings");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(count.get(), 0);
}

std::optional<std::string> CopyAndCheck(sqlite3* source, const fs::path& temporary, int64_t& keys) {
  SqliteOpenResult opened = OpenSqlite(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!opened.connection) return "could not create " + Quoted(temporary) + ": " + opened.error;
  sqlite3* copy = opened.connection.get();
  // A plain rollback-journal file with synchronous FULL: self-contained (no -wal beside it)
  // and synced by its last commit.
  ExecSqlite(copy, "PRAGMA synchronous = FULL");
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
  if (backup == nullptr) return "could not start the backup: " + SqliteError(copy);
  const int stepped = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return "the backup failed: " + std::string(sqlite3_errstr(stepped));
  if (ExecSqlite(copy, "PRAGMA journal_mode = DELETE") != SQLITE_OK) {
    return "could not finish the backup: " + SqliteError(copy);
  }
  bool isEmpty = false;
  if (auto problem = CheckSchema(copy, isEmpty)) return "the copy is unsound: " + *problem;
  if (auto problem = CheckIntegrity(copy)) return "the copy is unsound: " + *problem;
  keys = isEmpty ? 0 : CountSettings(copy);
  return std::nullopt;
}

// The keys of an existing backup; 0 when there is none or it cannot be read.
int64_t KeysOfBackup(const fs::path& backupFile) {
  std::error_code ec;
  if (!fs::exists(backupFile, ec)) return 0;
  SqliteOpenResult opened = OpenSqlite(backupFile, SQLITE_OPEN_READONLY);
  if (!opened.connection) return 0;
  bool isEmpty = false;
  if (CheckSchema(opened.connection.get(), isEmpty) || isEmpty) return 0;
  return CountSettings(opened.connection.get());
}

}  // namespace

std::optional<std::string> WriteBackup(sqlite3* source, const fs::path& backupFile) {
  fs::path temporary = backupFile;
  temporary += ".tmp";
  RemoveDatabaseFiles(temporary);
  int64_t keys = 0;
  std::optional<std::string> problem = CopyAndCheck(source, temporary, keys);
  // No part of the game removes a key, so a store that went empty lost its contents somewhere;
  // the backup is what may bring them back.
  if (!problem && keys == 0 && KeysOfBackup(backupFile) > 0) {
    problem = "the store holds no keys and the backup does, so the backup is kept";
  }
  if (!problem) {
    std::string error;
    if (!ReplaceFile(temporary, backupFile, error)) problem = error;
  }
  RemoveDatabaseFiles(temporary);
  return problem;
}

}  // namespace gw
