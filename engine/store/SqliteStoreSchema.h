#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/store/StoreMirror.h"

namespace gw {

// The one table of a store file. The CHECK constraint keeps a row's type one of the three and its
// value in the storage class the type names (ints in 32 bits), so a wrongly typed value cannot
// enter through this table; rows written past the constraints are caught by the checks below.
// (One CASE rather than `type IN (...)`: an IN list costs a temporary table on every write.)
extern const char* const kSettingsTableSql;

// Creates the table in a database that has no schema yet; returns the problem on failure.
std::optional<std::string> CreateSettingsTable(sqlite3* db);

// What is wrong with the schema of an opened store file, if anything. A database without any
// schema counts as sound (a fresh file): `isEmpty` tells the caller to create the table.
std::optional<std::string> CheckSchema(sqlite3* db, bool& isEmpty);

// Runs SQLite's structural check. It also evaluates every CHECK constraint unless the connection
// ignores them, which OpenStoreFile does: LoadSettings checks each row anyway, in half the time.
std::optional<std::string> CheckIntegrity(sqlite3* db);

// Reads every row into `mirror`; the first row that no write of a store could have produced is
// reported and nothing is kept of the others.
std::optional<std::string> LoadSettings(sqlite3* db, StoreMirror& mirror);

}  // namespace gw
