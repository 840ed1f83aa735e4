#include "engine/store/SqliteStore.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackup.h"
#include "engine/store/SqliteStoreFile.h"
#include "engine/store/StoreRecovery.h"

namespace gw {

namespace fs = std::filesystem;

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& dataDir,
                                               const SqliteStoreOptions& options) {
  try {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
      Log::Warning("Settings store: could not create the data directory " + Quoted(dataDir) + ": " +
                   ec.message());
      return nullptr;
    }
    StoreFiles files(dataDir);
    FileSystem& fileSystem = *options.fileSystem;
    // Writing to a store whose files may not be written fails one write at a time, and SQLite
    // would create its -wal and -shm with the same read-only mode, which every later run
    // inherits: such a store is read, never opened for writing.
    if (std::optional<std::string> problem = WriteProblem(files, fileSystem)) {
      StoreMirror mirror = ReadWithoutWriting(files, fileSystem, *problem);
      return std::unique_ptr<SqliteStore>(new SqliteStore(
          std::move(files), options, SqliteConnection(), std::move(mirror), *problem));
    }
    RemoveInterruptedCopies(files);
    std::optional<OpenedStoreFile> opened = OpenOrRecover(files, fileSystem);
    if (!opened) return nullptr;
    std::unique_ptr<SqliteStore> store(new SqliteStore(
        std::move(files), options, std::move(opened->db), std::move(opened->mirror), ""));
    if (!store->writer_->IsReady()) {
      Log::Warning("Settings store " + Quoted(store->files_.main) +
                   ": could not prepare the writes: " + SqliteError(store->db_.get()));
      return nullptr;
    }
    store->OpenLog();
    return store;
  } catch (const std::exception& e) {
    Log::Warning(std::string("Settings store: could not open: ") + e.what());
  } catch (...) {
    Log::Warning("Settings store: could not open");
  }
  return nullptr;
}

SqliteStore::SqliteStore(StoreFiles files, const SqliteStoreOptions& options, SqliteConnection db,
                         StoreMirror mirror, std::string readOnly)
    : files_(std::move(files)),
      options_(options),
      db_(std::move(db)),
      writer_(db_ ? std::make_unique<SqliteSettingsWriter>(db_.get()) : nullptr),
      readOnly_(std::move(readOnly)),
      mirror_(std::move(mirror)) {}

void SqliteStore::OpenLog() {
  nextSequence_ = AppliedSequence(db_.get()) + 1;
  identity_ = StoreIdentity(db_.get());
  FileSystem& fileSystem = *options_.fileSystem;
  RedoLogFile::OpenResult opened =
      RedoLogFile::Open(files_.redo, options_.logCapacity, fileSystem, identity_);
  if (!opened.log && opened.unsound) {
    // Whatever it held is beyond reading; the database is sound and keeps everything applied.
    std::string report = "Settings store " + Quoted(files_.main) + ": its log of pending writes " +
                         Quoted(files_.redo) + " is unreadable (" + opened.problem + ")";
    std::string error;
    if (auto moved = MoveFileAside(files_.redo, error)) {
      report += "; moved " + DescribeMoves({*moved});
      opened = RedoLogFile::Open(files_.redo, options_.logCapacity, fileSystem, identity_);
      if (opened.log) report += "; started an empty log";
    } else {
      report += "; " + error;
      opened.problem.clear();
    }
    Log::Warning(report);
  }
  if (!opened.log) {
    if (!opened.problem.empty()) {
      Log::Warning("Settings store " + Quoted(files_.main) + ": no log of pending writes " +
                   Quoted(files_.redo) + " (" + opened.problem +
                   "); every write goes to the database at once");
    }
    return;
  }
  log_ = std::move(opened.log);
  if (identity_ == 0) {
    // A store made before stores had an identity takes its log's, which is its own.
    if (SetStoreIdentity(db_.get(), log_->Owner())) identity_ = log_->Owner();
  } else if (log_->Owner() != identity_) {
    if (!ReplaceForeignLog()) return;
    opened.damage.clear();  // the damage was the other store's log's
  }
  // What a crash left unapplied: this run reads it at once, the applier writes it first.
  RedoLogFile::Chain chain = log_->FindChain(nextSequence_);
  const uint32_t last = chain.records.empty() ? nextSequence_ - 1 : chain.records.back().sequence;
  std::string damage = opened.damage;
  // A crash tears at most the last record, after which nothing newer was written; a sound record
  // newer than the end of the chain means a damaged one cut it short.
  if (damage.empty() && log_->HoldsRecordAfter(last)) {
    damage = "a damaged record breaks its chain of writes, and sound ones follow it";
  }
  if (!damage.empty()) {
    if (!ReplaceDamagedLog(chain, damage)) return;
    chain = RedoLogFile::Chain();
  }
  for (RedoRecord& record : chain.records) mirror_.Put(record.key, record.value);
  if (!chain.records.empty()) nextSequence_ = chain.records.back().sequence + 1;
  written_ = chain.end;
  applier_ = std::make_unique<SqliteRedoApplier>(*writer_, connection_, *log_, files_.main,
                                                 chain.begin, chain.end, options_.timing);
}

// The log is closed by now: a second handle on the moved file would keep writing into it.
bool SqliteStore::SetLogAsideAndStartAnew(std::string report) {
  std::string error;
  if (auto moved = MoveFileAside(files_.redo, error)) {
    report += "; moved " + DescribeMoves({*moved});
  } else {
    Log::Warning(report + "; " + error + "; every write goes to the database at once");
    return false;
  }
  RedoLogFile::OpenResult fresh =
      RedoLogFile::Open(files_.redo, options_.logCapacity, *options_.fileSystem, identity_);
  if (!fresh.log) {
    Log::Warning(report + "; could not start a new log (" + fresh.problem +
                 "); every write goes to the database at once");
    return false;
  }
  log_ = std::move(fresh.log);
  Log::Warning(report + "; started a new log");
  return true;
}

bool SqliteStore::ReplaceForeignLog() {
  std::string report = "Settings store " + Quoted(files_.main) + ": its log of pending writes " +
                       Quoted(files_.redo) +
                       " belongs to another store; none of its writes are applied";
  log_.reset();
  return SetLogAsideAndStartAnew(std::move(report));
}

bool SqliteStore::ReplaceDamagedLog(RedoLogFile::Chain& chain, const std::string& damage) {
  std::string report = "Settings store " + Quoted(files_.main) + ": its log of pending writes " +
                       Quoted(files_.redo) + " is damaged (" + damage + ")";
  const size_t writes = chain.records.size();
  for (RedoRecord& record : chain.records) mirror_.Put(record.key, record.value);
  if (writes > 0) {
    if (Error problem = writer_->Apply(chain.records, chain.records.back().sequence)) {
      // The log is the only place that holds them: it stays, and nothing is written past it.
      readOnly_ = "its damaged log of pending writes could not be applied";
      log_.reset();
      Log::Warning(report + "; its " + std::to_string(writes) +
                   " sound writes could not be applied (" + *problem +
                   "); the log is kept as it is and the store refuses writes this run");
      return false;
    }
    nextSequence_ = chain.records.back().sequence + 1;
    report += "; applied its " + std::to_string(writes) + " sound writes";
  }
  log_.reset();
  return SetLogAsideAndStartAnew(std::move(report));
}

SqliteStore::~SqliteStore() {
  const bool drained = !applier_ || applier_->Drain(options_.wait);
  applier_.reset();
  if (log_ && drained) {
    // Everything in it is in the database: like SQLite's own log, it goes with a clean close.
    log_.reset();
    std::error_code ec;
    fs::remove(files_.redo, ec);
  }
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return mirror_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
  return mirror_.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return mirror_.GetString(key, defaultValue);
}

Error SqliteStore::SetInt(const std::string& key, int32_t value) {
  return Set(key, value);
}
Error SqliteStore::SetFloat(const std::string& key, float value) {
  return Set(key, value);
}
Error SqliteStore::SetString(const std::string& key, const std::string& value) {
  return Set(key, value);
}

bool SqliteStore::HasKey(const std::string& key) const {
  return mirror_.HasKey(key);
}

std::optional<StoredType> SqliteStore::TypeOf(const std::string& key) const {
  return mirror_.TypeOf(key);
}

Error SqliteStore::Refuse(const std::string& key, const std::string& why) {
  // The mirror keeps the old value: this run must not show what the next one would not find. A
  // full disk refuses write after write; the first of them is the one worth a warning.
  if (!refusing_ && readOnly_.empty()) {
    Log::Warning("Settings key \"" + key + "\" was not written to " + Quoted(files_.main) + ": " +
                 why + "; it keeps its stored value, and so do the keys of further refused writes");
  }
  refusing_ = true;
  ReportRefusal(why);
  return why;
}

void SqliteStore::Kept() {
  if (!refusing_) return;
  refusing_ = false;
  Log::Info("Settings store " + Quoted(files_.main) + " keeps writes again");
}

Error SqliteStore::Set(const std::string& key, StoredValue value) {
  if (Error problem = StorableProblem(key, value)) return problem;
  if (!readOnly_.empty()) return Refuse(key, "the store is read-only: " + readOnly_);
  const size_t span = RedoRecordSpan(key, value);
  if (!applier_ || span > log_->Capacity() / 4) return WriteThrough(key, std::move(value));
  const uint64_t end = log_->PlaceOf(written_, span) + span;
  if (!applier_->WaitForSpace(end, options_.wait)) {
    return Refuse(key, "its log of pending writes " + Quoted(files_.redo) +
                           " is full and the database takes no writes");
  }
  std::string error;
  const std::optional<uint64_t> after = log_->Append(
      written_, span,
      [&](char* out) { EncodeRedoRecord(log_->Id(), nextSequence_, key, value, out); }, error);
  if (!after) return Refuse(key, error + " " + Quoted(files_.redo));
  written_ = *after;
  ++nextSequence_;
  applier_->Publish(written_);
  mirror_.Put(key, value);
  ++revision_;
  Kept();
  return std::nullopt;
}

Error SqliteStore::WriteThrough(const std::string& key, StoredValue value) {
  // The log's records must reach the database first, or they would undo this write there.
  if (applier_ && !applier_->Drain(options_.wait)) {
    return Refuse(key, "the writes before it are not in the database yet");
  }
  RedoRecord record{nextSequence_, key, std::move(value)};
  Error problem;
  {
    std::lock_guard using_(connection_);
    problem = writer_->Apply({&record, 1}, record.sequence);
  }
  if (problem) return Refuse(key, *problem);
  ++nextSequence_;
  mirror_.Put(key, record.value);
  ++revision_;
  Kept();
  return std::nullopt;
}

void SqliteStore::Barrier() {
  if (!db_) return;
  if (applier_ && !applier_->Drain(options_.wait)) {
    Log::Warning("Settings store " + Quoted(files_.main) +
                 ": some writes are still in its log of pending writes; the barrier covers the "
                 "others");
  }
  std::lock_guard using_(connection_);
  int logFrames = 0;
  int copiedFrames = 0;
  // TRUNCATE syncs the WAL, copies all of it back, syncs the database and empties the WAL.
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                &copiedFrames) != SQLITE_OK) {
    Log::Warning("Settings store " + Quoted(files_.main) +
                 ": checkpoint failed: " + SqliteError(db_.get()));
  }
  // Replacing the backup also syncs the data directory, and with it the store file's own entry.
  if (auto problem = WriteBackup(db_.get(), files_.backup)) {
    Log::Warning("Settings store " + Quoted(files_.main) + ": backup " + Quoted(files_.backup) +
                 " not refreshed: " + *problem);
  }
}

}  // namespace gw
