#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gw {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Opens a connection for use by one thread at a time, through the VFS named `vfs` (the default
// one when null). On failure `connection` is empty and `error` says why; `code` is the extended
// result code.
struct SqliteOpenResult {
  SqliteConnection connection;
  int code = SQLITE_OK;
  std::string error;
};
SqliteOpenResult OpenSqlite(const std::filesystem::path& file, int flags,
                            const char* vfs = nullptr);

// Prepares a statement; empty on failure, with the connection's error saying why. Prepared as
// persistent, since most are kept as long as their connection.
SqliteStatement PrepareSqlite(sqlite3* db, const char* sql);

// Runs SQL text that takes no parameters; returns the result code.
int ExecSqlite(sqlite3* db, const char* sql);

// The connection's last error, e.g. "database disk image is malformed (code 11)".
std::string SqliteError(sqlite3* db);

}  // namespace gw
