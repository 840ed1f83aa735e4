#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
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

struct StorePages {
  int64_t total = 0;  // the pages of the database, its WAL included
  int64_t free = 0;   // of them, those on the freelist
  int64_t size = 0;   // bytes of a page
};
std::optional<StorePages> CountPages(sqlite3* db);

// Reads the first page of the database and starts counting the pages read after it.
bool StartCountingPageReads(sqlite3* db);
// Whether what the connection has read since StartCountingPageReads (the schema and every row)
// reached every page of the database other than the first, each once, none of them free. Reading
// every row walks the whole b-tree of the table, and SQLite checks each page it reads; what such
// reads cannot see is a page lost from the tree, a page reached twice, or a damaged freelist, which
// is what the count rules out. Where it does not, only CheckIntegrity can tell.
bool ReadsReachedEveryPage(sqlite3* db, const StorePages& pages);

// Reads every row into `mirror`, which is empty, with room made for about `rowsHint` of them; the
// first row that no write of a store could have produced is reported and nothing is kept of the
// others, and so is a key out of order in the table's b-tree, which only a damaged page shows.
std::optional<std::string> LoadSettings(sqlite3* db, StoreMirror& mirror, size_t rowsHint = 0);

}  // namespace gw
