#include "engine/store/SqliteStoreFile.h"

#include <system_error>
#include <utility>

#include "engine/store/SqliteStoreSchema.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A foreign lock is released within milliseconds or not at all; a write waits no longer.
constexpr int kBusyTimeoutMs = 100;
// SQLite's automatic checkpoint (at 1000 pages, on the redo applier's thread) keeps the WAL well
// below this; a WAL that grew past it anyway is cut back when it starts over. Below it the file
// is reused in place, which is cheaper for every write than growing it again.
constexpr const char* kJournalSizeLimitSql = "PRAGMA journal_size_limit = 33554432";

bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

// A file that did not exist was never anyone's store: failing to create it is not damage.
StoreFileResult Failure(int code, bool existed, std::string problem) {
  const bool unusable = !existed || IsTransient(code);
  return {std::nullopt, unusable ? StoreFileFault::Unavailable : StoreFileFault::Unsound,
          std::move(problem)};
}

// Content problems (a failed check, an impossible row) leave the connection's code at OK.
StoreFileResult Failure(sqlite3* db, bool existed, std::string problem) {
  return Failure(sqlite3_extended_errcode(db), existed, std::move(problem));
}

std::optional<std::string> SwitchToWal(sqlite3* db) {
  SqliteStatement mode = PrepareSqlite(db, "PRAGMA journal_mode = WAL");
  if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return SqliteError(db);
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (name != nullptr && std::string(name) == "wal") return std::nullopt;
  return std::string("the file cannot be put in WAL mode");
}

}  // namespace

StoreFileResult OpenStoreFile(const fs::path& database) {
  std::error_code ec;
  const bool existed = fs::exists(database, ec);
  // SQLite takes an empty file for a new database, but this store never leaves one behind:
  // an empty store file is one that lost its contents.
  if (existed && fs::is_regular_file(database, ec) && fs::file_size(database, ec) == 0 && !ec) {
    return {std::nullopt, StoreFileFault::Unsound, "the file is empty"};
  }

  SqliteOpenResult opened =
      OpenSqlite(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kStoreVfs);
  if (!opened.connection) return Failure(opened.code, existed, opened.error);
  sqlite3* db = opened.connection.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Until the file has passed its checks nothing may change it: closing the last connection
  // would otherwise copy a log into a damaged file and delete the log, and a mode switch would
  // rewrite the header. A file that fails is set aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The loader checks every row itself, so the structural check may skip the constraints.
  ExecSqlite(db, "PRAGMA ignore_check_constraints = ON");
  bool isEmpty = false;
  OpenedStoreFile store{std::move(opened.connection), StoreMirror()};
  if (auto problem = CheckSchema(db, isEmpty)) return Failure(db, existed, *problem);
  if (auto problem = CheckIntegrity(db)) return Failure(db, existed, *problem);
  if (!isEmpty) {
    if (auto problem = LoadSettings(db, store.mirror)) return Failure(db, existed, *problem);
  }

  // The file is sound; what fails from here on is the medium, not the file.
  auto unavailable = [](std::string problem) {
    return StoreFileResult{std::nullopt, StoreFileFault::Unavailable, std::move(problem)};
  };
  // Writes go through the constraints, always.
  if (ExecSqlite(db, "PRAGMA ignore_check_constraints = OFF") != SQLITE_OK) {
    return unavailable(SqliteError(db));
  }
  if (auto problem = SwitchToWal(db)) return unavailable(*problem);
  if (!ConfigureStoreConnection(db)) return unavailable(SqliteError(db));
  if (isEmpty) {
    if (auto problem = CreateSettingsTable(db)) return unavailable(*problem);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(store), StoreFileFault::None, ""};
}

bool ConfigureStoreConnection(sqlite3* db) {
  // NORMAL: a commit reaches the operating system, which survives a crash of the game; the WAL
  // is synced before each checkpoint copies it and the database after, so power loss can lose
  // recent writes (until a barrier) but cannot tear the database. The automatic checkpoint stays
  // on: only the redo applier's thread commits, so its stalls never reach a frame.
  return ExecSqlite(db, "PRAGMA synchronous = NORMAL") == SQLITE_OK &&
         ExecSqlite(db, kJournalSizeLimitSql) == SQLITE_OK;
}

}  // namespace gw
