#include "engine/store/SqliteStore.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackup.h"
#include "engine/store/SqliteStoreFile.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

// Puts the backup in place of the (already moved) store file and opens it. When the backup is
// unsound too it is set aside as well. `report` collects what happened for the one warning.
std::optional<OpenedStoreFile> RestoreBackup(const StoreFiles& files, std::string& report) {
  std::string error;
  if (!CopyIntoPlace(files.backup, files.main, error)) {
    report += "; could not restore the backup: " + error;
    return std::nullopt;
  }
  StoreFileResult restored = OpenStoreFile(files.main);
  if (restored.store) {
    report += "; restored the backup " + Quoted(files.backup);
    return std::move(restored.store);
  }
  // What failed is a copy; the backup itself is what is kept for inspection.
  RemoveDatabaseFiles(files.main);
  if (restored.fault == StoreFileFault::Unavailable) {
    report +=
        "; could not open the restored backup " + Quoted(files.backup) + ": " + restored.problem;
    return std::nullopt;
  }
  report +=
      "; the backup " + Quoted(files.backup) + " is unreadable too (" + restored.problem + ")";
  if (auto moves = MoveAside(files.backup, error)) {
    report += "; moved " + DescribeMoves(*moves);
  } else {
    report += "; " + error;
  }
  return std::nullopt;
}

// Opens the store file, recovering from a missing, corrupt or unreadable one. Every step of a
// recovery goes into a single warning so the player's support can see what became of the files.
std::optional<OpenedStoreFile> OpenOrRecover(const StoreFiles& files) {
  std::string report;
  std::optional<OpenedStoreFile> opened;
  const bool hadBackup = Exists(files.backup);
  std::string error;

  if (!Exists(files.main)) {
    // Left by a store file that is gone; they must not be applied to a new one.
    if (Exists(WalFileOf(files.main)) || Exists(ShmFileOf(files.main)) || Exists(files.redo)) {
      report = "Settings store " + Quoted(files.main) + " is missing but its log files are there";
      auto moves = MoveAside(files.main, error);
      if (!moves) {
        Log::Warning(report + "; " + error + "; the store is not opened");
        return std::nullopt;
      }
      report += "; moved " + DescribeMoves(*moves);
    }
    // A recovery interrupted between moving the store aside and restoring the backup ends here.
    if (hadBackup) {
      if (report.empty()) report = "Settings store " + Quoted(files.main) + " is missing";
      opened = RestoreBackup(files, report);
    }
  } else {
    StoreFileResult result = OpenStoreFile(files.main);
    if (result.store) return std::move(result.store);
    if (result.fault == StoreFileFault::Unavailable) {
      Log::Warning("Settings store " + Quoted(files.main) + " cannot be opened: " + result.problem);
      return std::nullopt;
    }
    report = "Settings store " + Quoted(files.main) + " is unreadable (" + result.problem + ")";
    auto moves = MoveAside(files.main, error);
    if (!moves) {
      Log::Warning(report + "; " + error + "; the store is not opened");
      return std::nullopt;
    }
    report += "; moved " + DescribeMoves(*moves);
    if (hadBackup) opened = RestoreBackup(files, report);
  }

  if (!opened) {
    StoreFileResult fresh = OpenStoreFile(files.main);
    if (!fresh.store) {
      if (report.empty()) report = "Settings store " + Quoted(files.main);
      Log::Warning(report + "; could not create a store: " + fresh.problem);
      return std::nullopt;
    }
    opened = std::move(fresh.store);
    if (!report.empty())
      report += hadBackup ? "; started a fresh store" : "; no backup found, started a fresh store";
  }
  if (!report.empty()) Log::Warning(report);
  return opened;
}

}  // namespace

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
    std::optional<OpenedStoreFile> opened = OpenOrRecover(files);
    if (!opened) return nullptr;
    std::unique_ptr<SqliteStore> store(new SqliteStore(
        std::move(files), options, std::move(opened->db), std::move(opened->mirror)));
    if (!store->writer_.IsReady()) {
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
                         StoreMirror mirror)
    : files_(std::move(files)),
      options_(options),
      db_(std::move(db)),
      writer_(db_.get()),
      mirror_(std::move(mirror)) {}

void SqliteStore::OpenLog() {
  nextSequence_ = AppliedSequence(db_.get()) + 1;
  RedoLogFile::OpenResult opened = RedoLogFile::Open(files_.redo, options_.logCapacity);
  if (!opened.log && opened.unsound) {
    // Whatever it held is beyond reading; the database is sound and keeps everything applied.
    std::string report = "Settings store " + Quoted(files_.main) + ": its log of pending writes " +
                         Quoted(files_.redo) + " is unreadable (" + opened.problem + ")";
    std::string error;
    if (auto moved = MoveFileAside(files_.redo, error)) {
      report += "; moved " + DescribeMoves({*moved});
      opened = RedoLogFile::Open(files_.redo, options_.logCapacity);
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
  // What a crash left unapplied: this run reads it at once, the applier writes it first.
  RedoLogFile::Chain chain = log_->FindChain(nextSequence_);
  for (RedoRecord& record : chain.records)
    mirror_.Put(std::move(record.key), std::move(record.value));
  if (!chain.records.empty()) nextSequence_ = chain.records.back().sequence + 1;
  written_ = chain.end;
  applier_ = std::make_unique<SqliteRedoApplier>(writer_, connection_, *log_, files_.main,
                                                 chain.begin, chain.end, options_.timing);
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

void SqliteStore::SetInt(const std::string& key, int32_t value) {
  Set(key, value);
}
void SqliteStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool SqliteStore::HasKey(const std::string& key) const {
  return mirror_.HasKey(key);
}

std::optional<StoredType> SqliteStore::TypeOf(const std::string& key) const {
  return mirror_.TypeOf(key);
}

void SqliteStore::NotWritten(const std::string& key, const std::string& why) const {
  // The mirror keeps the old value: this run must not show what the next one would not find.
  Log::Warning("Settings key \"" + key + "\" was not written to " + Quoted(files_.main) + ": " +
               why + "; it keeps its stored value");
}

void SqliteStore::Set(const std::string& key, StoredValue value) {
  if (!IsStorable(key, value)) return;
  const size_t span = RedoRecordSpan(key, value);
  if (!applier_ || span > log_->Capacity() / 4) {
    WriteThrough(key, std::move(value));
    return;
  }
  const uint64_t end = log_->PlaceOf(written_, span) + span;
  if (!applier_->WaitForSpace(end, options_.wait)) {
    NotWritten(key, "its log of pending writes " + Quoted(files_.redo) +
                        " is full and the database takes no writes");
    return;
  }
  std::string error;
  const std::optional<uint64_t> after = log_->Append(
      written_, span,
      [&](char* out) { EncodeRedoRecord(log_->Id(), nextSequence_, key, value, out); }, error);
  if (!after) {
    NotWritten(key, error + " " + Quoted(files_.redo));
    return;
  }
  written_ = *after;
  ++nextSequence_;
  applier_->Publish(written_);
  mirror_.Put(key, std::move(value));
}

void SqliteStore::WriteThrough(const std::string& key, StoredValue value) {
  // The log's records must reach the database first, or they would undo this write there.
  if (applier_ && !applier_->Drain(options_.wait)) {
    NotWritten(key, "the writes before it are not in the database yet");
    return;
  }
  RedoRecord record{nextSequence_, key, std::move(value)};
  Error problem;
  {
    std::lock_guard using_(connection_);
    problem = writer_.Apply({&record, 1}, record.sequence);
  }
  if (problem) {
    NotWritten(key, *problem);
    return;
  }
  ++nextSequence_;
  mirror_.Put(key, std::move(record.value));
}

void SqliteStore::Barrier() {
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
