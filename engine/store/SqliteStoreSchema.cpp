/*
 * Decides whether an opened SQLite database is a settings store and copies its rows into a
 * StoreMirror. The schema must match the creating statement byte for byte, and rows are checked
 * again while loading, because constraints guard writes, not bytes already on disk. Page counting
 * brackets the load on one connection: StartCountingPageReads first, then the row reads, then
 * ReadsReachedEveryPage. The checks and the load return a problem as text and nullopt for success.
 */
#include "engine/store/SqliteStoreSchema.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/store/SqliteHandles.h"

namespace gw {

// SQLite keeps this text in sqlite_schema and CheckSchema compares it whole, so even one changed
// space makes existing files count as foreign. `value` declares no type, so SQLite stores what is
// bound to it unconverted.
const char* const kSettingsTableSql =
    "CREATE TABLE settings ("
    "key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text'), "
    "type TEXT NOT NULL, "
    "value NOT NULL, "
    "CHECK (CASE type "
    "WHEN 'int' THEN typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647 "
    "WHEN 'float' THEN typeof(value) = 'real' "
    "WHEN 'text' THEN typeof(value) = 'text' "
    "ELSE 0 END)"
    ") WITHOUT ROWID";

namespace {

const char* StorageClassName(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

std::string_view ColumnView(sqlite3_stmt* statement, int column) {
  // The text call comes before the byte count, so the count is that of the UTF-8 form. The view
  // points into the statement's memory and ends with the next step.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr
             ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
             : std::string_view();
}

// Puts the value of one row into `mirror`, or says why the row is not one a store writes.
std::optional<std::string> PutValue(sqlite3_stmt* row, std::string_view key, std::string_view type,
                                    StoreMirror& mirror) {
  const int storage = sqlite3_column_type(row, 2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      mirror.PutInt(key, static_cast<int32_t>(number));
      return std::nullopt;
    }
    return "holds " + std::to_string(number) + ", outside 32 bits";
  }
  if (type == "float" && storage == SQLITE_FLOAT) {
    const double number = sqlite3_column_double(row, 2);
    // Infinity is above FLT_MAX but has a float form, so it needs its own test. A finite 1e39 is
    // refused: FLT_MAX is about 3.4e38, and casting a double beyond it is undefined.
    if (std::isinf(number) || std::fabs(number) <= FLT_MAX) {
      mirror.PutFloat(key, static_cast<float>(number));
      return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);
    return std::string("holds ") + text + ", outside the float range";
  }
  if (type == "text" && storage == SQLITE_TEXT) {
    mirror.PutText(key, ColumnView(row, 2));
    return std::nullopt;
  }
  // Reached by an unknown type name as well as by a mismatch, such as type int with a real value.
  return "has type \"" + std::string(type) + "\" but holds a value of class " +
         StorageClassName(storage);
}

bool PragmaNumber(sqlite3* db, const char* sql, int64_t& number) {
  SqliteStatement query = PrepareSqlite(db, sql);
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return false;
  number = sqlite3_column_int64(query.get(), 0);
  return true;
}

}  // namespace

std::optional<std::string> CreateSettingsTable(sqlite3* db) {
  if (ExecSqlite(db, kSettingsTableSql) != SQLITE_OK) {
    return "could not create the table: " + SqliteError(db);
  }
  return std::nullopt;
}

std::optional<std::string> CheckSchema(sqlite3* db, bool& isEmpty) {
  SqliteStatement query = PrepareSqlite(db, "SELECT type, name, sql FROM sqlite_schema");
  if (!query) return "could not read the schema: " + SqliteError(db);
  int objects = 0;
  bool found = false;
  int rc;
  while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
    ++objects;
    // Objects of other kinds count too, so an added index or trigger is refused. The primary key
    // of a WITHOUT ROWID table is the table itself and has no schema entry of its own, so a sound
    // file has exactly one object.
    found = found ||
            (ColumnView(query.get(), 0) == "table" && ColumnView(query.get(), 1) == "settings" &&
             ColumnView(query.get(), 2) == kSettingsTableSql);
  }
  if (rc != SQLITE_DONE) return "could not read the schema: " + SqliteError(db);
  isEmpty = objects == 0;
  if (isEmpty || (found && objects == 1)) return std::nullopt;
  return "the schema is not the settings table";
}

std::optional<std::string> CheckIntegrity(sqlite3* db) {
  SqliteStatement check = PrepareSqlite(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
    return "could not check integrity: " + SqliteError(db);
  }
  if (ColumnView(check.get(), 0) == "ok") return std::nullopt;
  return "integrity check failed: " + std::string(ColumnView(check.get(), 0));
}

std::optional<StorePages> CountPages(sqlite3* db) {
  StorePages pages;
  if (!PragmaNumber(db, "PRAGMA page_count", pages.total) ||
      !PragmaNumber(db, "PRAGMA freelist_count", pages.free) ||
      !PragmaNumber(db, "PRAGMA page_size", pages.size)) {
    return std::nullopt;
  }
  return pages;
}

bool StartCountingPageReads(sqlite3* db) {
  // The first read of a file in WAL mode may read its first page twice, once to learn the mode;
  // from here on it stays in the cache and every other page is counted once as it is read.
  int read = 0;
  int highest = 0;
  return ExecSqlite(db, "PRAGMA schema_version") == SQLITE_OK &&
         sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 1) == SQLITE_OK;
}

bool ReadsReachedEveryPage(sqlite3* db, const StorePages& pages) {
  int read = 0;
  int highest = 0;
  if (sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 0) != SQLITE_OK) {
    return false;
  }
  // With 10 pages and none free, exactly 9 misses are expected. A page evicted from the cache and
  // read again also spoils the count, so false means unproven, not damaged.
  return pages.free == 0 && read == pages.total - 1;
}

std::optional<std::string> LoadSettings(sqlite3* db, StoreMirror& mirror, size_t rowsHint) {
  // The bytes of keys and texts are at most those of the file, which the hint is made from.
  mirror.Reserve(rowsHint, rowsHint * 48);
  SqliteStatement rows = PrepareSqlite(db, "SELECT key, type, value FROM settings ORDER BY key");
  if (!rows) return "could not read the settings: " + SqliteError(db);
  // The table is its key's b-tree, read in order: a key that is not above the one before it
  // means a damaged page, however sound each row looks.
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      return "a row has a key that is not text";
    }
    const std::string_view key = ColumnView(rows.get(), 0);
    // string_view compares bytes as unsigned, like SQLite's default BINARY collation, so both
    // agree on the order. The `<=` catches a repeated key too.
    if (mirror.Size() > 0 && key <= mirror.NewestKey()) {
      return "the row of key \"" + std::string(key) + "\" is out of order: the file is damaged";
    }
    if (std::optional<std::string> problem =
            PutValue(rows.get(), key, ColumnView(rows.get(), 1), mirror)) {
      return "the row of key \"" + std::string(key) + "\" " + *problem;
    }
  }
  // A read error also ends the loop; without this test a file that fails halfway would pass as a
  // shorter store.
  if (rc != SQLITE_DONE) return "could not read the settings: " + SqliteError(db);
  return std::nullopt;
}

}  // namespace gw
