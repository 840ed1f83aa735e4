#include "engine/store/SqliteBackup.h"

#include "engine/store/SqliteHandles.h"
#include "engine/store/SqliteStoreSchema.h"
#include "engine/store/StoreFiles.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> CopyAndCheck(sqlite3* source, const fs::path& temporary) {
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
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteBackup(sqlite3* source, const fs::path& backupFile) {
  fs::path temporary = backupFile;
  temporary += ".tmp";
  RemoveDatabaseFiles(temporary);
  std::optional<std::string> problem = CopyAndCheck(source, temporary);
  if (!problem) {
    std::string error;
    if (!ReplaceFile(temporary, backupFile, error)) problem = error;
  }
  RemoveDatabaseFiles(temporary);
  return problem;
}

}  // namespace gw
