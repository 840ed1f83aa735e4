#include "engine/store/SqliteSettingsWriter.h"

#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace gw {
namespace {

// One statement per stored type, in the order of the alternatives of StoredValue. The type is
// part of the text, the key and the value are bound: keys come from designer data.
constexpr const char* kUpsertSql[] = {
    "INSERT INTO settings (key, type, value) VALUES (?1, 'int', ?2) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "INSERT INTO settings (key, type, value) VALUES (?1, 'float', ?2) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "INSERT INTO settings (key, type, value) VALUES (?1, 'text', ?2) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
};

int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

}  // namespace

SqliteSettingsWriter::SqliteSettingsWriter(sqlite3* db)
    : db_(db),
      begin_(PrepareSqlite(db, "BEGIN IMMEDIATE")),
      commit_(PrepareSqlite(db, "COMMIT")),
      rollback_(PrepareSqlite(db, "ROLLBACK")) {
  for (size_t i = 0; i < upserts_.size(); ++i) upserts_[i] = PrepareSqlite(db, kUpsertSql[i]);
}

bool SqliteSettingsWriter::IsReady() const {
  for (const auto& upsert : upserts_) {
    if (!upsert) return false;
  }
  return begin_ && commit_ && rollback_;
}

Error SqliteSettingsWriter::Write(const RedoRecord& record) {
  sqlite3_stmt* upsert = upserts_[record.value.index()].get();
  const std::string& key = record.key;
  // SQLITE_STATIC: the texts outlive the step, and every step binds afresh.
  int rc = sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (const auto* number = std::get_if<int32_t>(&record.value)) {
      rc = sqlite3_bind_int(upsert, 2, *number);
    } else if (const auto* real = std::get_if<float>(&record.value)) {
      rc = sqlite3_bind_double(upsert, 2, static_cast<double>(*real));
    } else {
      const auto& text = std::get<std::string>(record.value);
      rc = sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }
  if (rc == SQLITE_OK) rc = Run(upsert);
  sqlite3_clear_bindings(upsert);
  if (rc == SQLITE_DONE) return std::nullopt;
  return "key \"" + key + "\": " + SqliteError(db_);
}

Error SqliteSettingsWriter::Apply(std::span<const RedoRecord> records, uint32_t lastSequence) {
  if (Run(begin_.get()) != SQLITE_DONE) return SqliteError(db_);
  // A batch may hold thousands of writes of one counter; the file needs only the last.
  std::unordered_map<std::string_view, size_t> last;
  last.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) last[records[i].key] = i;
  Error problem;
  for (size_t i = 0; i < records.size() && !problem; ++i) {
    if (last[records[i].key] == i) problem = Write(records[i]);
  }
  if (!problem) {
    // The user version is the header's own field: written in the same transaction, it cannot
    // disagree with the rows.
    const std::string mark =
        "PRAGMA user_version = " + std::to_string(static_cast<int32_t>(lastSequence));
    if (ExecSqlite(db_, mark.c_str()) != SQLITE_OK) problem = SqliteError(db_);
  }
  if (!problem && Run(commit_.get()) != SQLITE_DONE) problem = SqliteError(db_);
  if (problem && !sqlite3_get_autocommit(db_)) Run(rollback_.get());
  return problem;
}

uint32_t AppliedSequence(sqlite3* db) {
  SqliteStatement query = PrepareSqlite(db, "PRAGMA user_version");
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return 0;
  return static_cast<uint32_t>(sqlite3_column_int(query.get(), 0));
}

uint32_t StoreIdentity(sqlite3* db) {
  SqliteStatement query = PrepareSqlite(db, "PRAGMA application_id");
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return 0;
  return static_cast<uint32_t>(sqlite3_column_int(query.get(), 0));
}

bool SetStoreIdentity(sqlite3* db, uint32_t identity) {
  const std::string sql =
      "PRAGMA application_id = " + std::to_string(static_cast<int32_t>(identity));
  return ExecSqlite(db, sql.c_str()) == SQLITE_OK;
}

uint32_t NewStoreIdentity() {
  std::random_device random;
  uint32_t identity = 0;
  while (identity == 0) identity = static_cast<uint32_t>(random());
  return identity;
}

}  // namespace gw
