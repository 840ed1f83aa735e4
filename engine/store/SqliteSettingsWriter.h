#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Error.h"
#include "engine/store/RedoRecord.h"
#include "engine/store/SqliteHandles.h"

namespace gw {

// Writes settings into a store file: a batch of records in one transaction, together with the
// number of the last record in the database's user version, so that a later run knows which
// records of the redo log the file already holds. Used by one thread at a time.
class SqliteSettingsWriter {
 public:
  explicit SqliteSettingsWriter(sqlite3* db);

  // False when a statement could not be prepared; SqliteError(db) says why.
  bool IsReady() const;

  // Writes `records` (oldest first; of several writes of one key only the last counts) and marks
  // the file as holding everything up to `lastSequence`. Leaves the file as it was on failure.
  Error Apply(std::span<const RedoRecord> records, uint32_t lastSequence);

 private:
  Error Write(const RedoRecord& record);

  sqlite3* db_;
  std::array<SqliteStatement, 3> upserts_;  // by the index of the value's type in StoredValue
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
};

// The number of the last record of the redo log that the file holds (0 for a new file).
uint32_t AppliedSequence(sqlite3* db);

// The store's identity, made at random with the store and kept in its header (SQLite's
// application id), so that a redo log can tell whose writes it holds; 0 for a store made before
// stores had one. The backup copies it with the rest.
uint32_t StoreIdentity(sqlite3* db);
bool SetStoreIdentity(sqlite3* db, uint32_t identity);
uint32_t NewStoreIdentity();

}  // namespace gw
