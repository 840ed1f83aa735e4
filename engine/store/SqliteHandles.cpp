/*
 * Opens connections, prepares statements and formats errors for the store, handing SQLite's raw
 * handles to owners that close or finalize them.
 */
#include "engine/store/SqliteHandles.h"

namespace gw {

SqliteOpenResult OpenSqlite(const std::filesystem::path& file, int flags, const char* vfs) {
  SqliteOpenResult result;
  sqlite3* db = nullptr;
  result.code = sqlite3_open_v2(file.string().c_str(), &db,
                                flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, vfs);
  // SQLite usually hands back a handle even when the open fails. It is owned before the check, so
  // the error text can be read from it and it is still closed.
  result.connection.reset(db);
  if (result.code != SQLITE_OK) {
    result.error = db != nullptr ? SqliteError(db) : sqlite3_errstr(result.code);
    result.connection.reset();
  } else {
    sqlite3_extended_result_codes(db, 1);
  }
  return result;
}

SqliteStatement PrepareSqlite(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return SqliteStatement(statement);
}

int ExecSqlite(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string SqliteError(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (code " +
         std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace gw
