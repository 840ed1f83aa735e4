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

// SQLite's own default, used only when the checkpoint thread could not start.
constexpr int kFallbackAutoCheckpointFrames = 1000;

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
    if (Exists(WalFileOf(files.main)) || Exists(ShmFileOf(files.main))) {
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

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& dataDir) {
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
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(std::move(files), std::move(opened->db), std::move(opened->mirror)));
    for (const auto& upsert : store->upserts_) {
      if (!upsert) {
        Log::Warning("Settings store " + Quoted(store->files_.main) +
                     ": could not prepare the writes: " + SqliteError(store->db_.get()));
        return nullptr;
      }
    }
    return store;
  } catch (const std::exception& e) {
    Log::Warning(std::string("Settings store: could not open: ") + e.what());
  } catch (...) {
    Log::Warning("Settings store: could not open");
  }
  return nullptr;
}

SqliteStore::SqliteStore(StoreFiles files, SqliteConnection db, StoreMirror mirror)
    : files_(std::move(files)), db_(std::move(db)), mirror_(std::move(mirror)) {
  for (size_t i = 0; i < upserts_.size(); ++i) {
    upserts_[i] = PrepareSqlite(db_.get(), kUpsertSql[i]);
  }
  checkpointer_ = SqliteCheckpointer::Start(files_.main, writeGate_);
  if (checkpointer_) {
    sqlite3_wal_hook(db_.get(), &SqliteStore::OnWalCommit, this);
  } else {
    // Better a write that stalls now and then than a log that grows without end.
    sqlite3_wal_autocheckpoint(db_.get(), kFallbackAutoCheckpointFrames);
  }
}

SqliteStore::~SqliteStore() {
  sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  checkpointer_.reset();
  for (auto& upsert : upserts_) upsert.reset();
}

int SqliteStore::OnWalCommit(void* self, sqlite3*, const char*, int walFrames) {
  static_cast<SqliteStore*>(self)->checkpointer_->OnCommit(walFrames);
  return SQLITE_OK;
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

void SqliteStore::Set(const std::string& key, StoredValue value) {
  if (!IsStorable(key, value)) return;
  sqlite3_stmt* upsert = upserts_[value.index()].get();
  // SQLITE_STATIC: the texts outlive the step, and every step binds afresh.
  int rc = sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
      rc = sqlite3_bind_int(upsert, 2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      rc = sqlite3_bind_double(upsert, 2, static_cast<double>(*real));
    } else {
      const auto& text = std::get<std::string>(value);
      rc = sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }
  if (rc == SQLITE_OK) {
    if (checkpointer_) checkpointer_->WaitWhileLogIsFull();
    std::lock_guard gate(writeGate_);
    rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
  if (rc != SQLITE_DONE) {
    // The file keeps the old value, so the mirror does too: this run must not show what the
    // next one would not find.
    Log::Warning("Settings key \"" + key + "\" was not written to " + Quoted(files_.main) + ": " +
                 SqliteError(db_.get()) + "; it keeps its stored value");
    return;
  }
  mirror_.Put(key, std::move(value));
}

void SqliteStore::Barrier() {
  std::unique_lock<std::mutex> paused;
  if (checkpointer_) paused = checkpointer_->Pause();
  int logFrames = 0;
  int copiedFrames = 0;
  // TRUNCATE syncs the log, copies all of it back, syncs the database and empties the log.
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                &copiedFrames) != SQLITE_OK) {
    Log::Warning("Settings store " + Quoted(files_.main) +
                 ": checkpoint failed: " + SqliteError(db_.get()));
  }
  PrimeLog(db_.get());
  // Replacing the backup also syncs the data directory, and with it the store file's own entry.
  if (auto problem = WriteBackup(db_.get(), files_.backup)) {
    Log::Warning("Settings store " + Quoted(files_.main) + ": backup " + Quoted(files_.backup) +
                 " not refreshed: " + *problem);
  }
}

}  // namespace gw
