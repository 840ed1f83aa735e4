#include "engine/store/SqliteStoreSchema.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/store/SqliteHandles.h"

namespace gw {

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
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr
             ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
             : std::string_view();
}

// The stored value of one row, or the reason the row is not one a store writes.
std::optional<StoredValue> ReadValue(sqlite3_stmt* row, std::string_view type,
                                     std::string& problem) {
  const int storage = sqlite3_column_type(row, 2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      return StoredValue(static_cast<int32_t>(number));
    }
    problem = "holds " + std::to_string(number) + ", outside 32 bits";
    return std::nullopt;
  }
  if (type == "float" && storage == SQLITE_FLOAT) {
    const double number = sqlite3_column_double(row, 2);
    if (std::isinf(number) || std::fabs(number) <= FLT_MAX) {
      return StoredValue(static_cast<float>(number));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);
    problem = std::string("holds ") + text + ", outside the float range";
    return std::nullopt;
  }
  if (type == "text" && storage == SQLITE_TEXT) return StoredValue(std::string(ColumnView(row, 2)));
  problem = "has type \"" + std::string(type) + "\" but holds a value of class " +
            StorageClassName(storage);
  return std::nullopt;
}

size_t CountRows(sqlite3* db) {
  SqliteStatement count = PrepareSqlite(db, "SELECT count(*) FROM settings");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return 0;
  return static_cast<size_t>(sqlite3_column_int64(count.get(), 0));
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

std::optional<std::string> LoadSettings(sqlite3* db, StoreMirror& mirror) {
  mirror.Reserve(CountRows(db));
  SqliteStatement rows = PrepareSqlite(db, "SELECT key, type, value FROM settings");
  if (!rows) return "could not read the settings: " + SqliteError(db);
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      return "a row has a key that is not text";
    }
    std::string key(ColumnView(rows.get(), 0));
    std::string problem;
    std::optional<StoredValue> value = ReadValue(rows.get(), ColumnView(rows.get(), 1), problem);
    if (!value) return "the row of key \"" + key + "\" " + problem;
    mirror.Put(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return "could not read the settings: " + SqliteError(db);
  return std::nullopt;
}

}  // namespace gw
