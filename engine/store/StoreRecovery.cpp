#include "engine/store/StoreRecovery.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/RedoLogFile.h"
#include "engine/store/SqliteSettingsWriter.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

// Where a move of this recovery put the redo log, if it moved one.
std::optional<fs::path> MovedRedo(const std::vector<MovedFile>& moves, const StoreFiles& files) {
  for (const MovedFile& move : moves) {
    if (move.from == files.redo) return move.to;
  }
  return std::nullopt;
}

// The redo log keeps every write since the store it belongs to last took one. When its records
// carry on from the version of the store that replaced that one (the restored backup, or a fresh
// store when the log reaches back to the first write), a copy goes back in place and the store
// replays it; the moved log stays as it was for inspection.
void PutBackFollowingLog(const StoreFiles& files, FileSystem& fileSystem, sqlite3* db,
                         const fs::path& movedRedo, std::string& report) {
  RedoLogFile::OpenResult moved = RedoLogFile::OpenForReading(movedRedo, fileSystem);
  if (!moved.log) return;
  const uint32_t version = AppliedSequence(db);
  const size_t writes = moved.log->FindChain(version + 1).records.size();
  if (writes == 0) return;
  const uint32_t owner = moved.log->Owner();
  moved.log.reset();
  // The store that replaces the damaged one carries on its history: it takes the log's owner as
  // its identity, or the log would be taken for another store's.
  if (StoreIdentity(db) != owner && !SetStoreIdentity(db, owner)) {
    report += "; its log of pending writes follows on but could not be claimed: " + SqliteError(db);
    return;
  }
  std::string error;
  if (!CopyIntoPlace(movedRedo, files.redo, error)) {
    report += "; its log of pending writes follows on but could not be put back: " + error;
    return;
  }
  report += "; its log of pending writes follows on, so its " + std::to_string(writes) +
            " writes are replayed";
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

}  // namespace

std::optional<OpenedStoreFile> OpenOrRecover(const StoreFiles& files, FileSystem& fileSystem) {
  std::string report;
  std::optional<OpenedStoreFile> opened;
  std::optional<fs::path> movedRedo;
  const bool hadBackup = Exists(files.backup);
  // Moves the store file and whatever of its -wal, -shm and -redo files exist aside; false,
  // after the warning, when that fails.
  auto moveAside = [&] {
    std::string error;
    auto moves = MoveAside(files.main, error);
    if (!moves) {
      Log::Warning(report + "; " + error + "; the store is not opened");
      return false;
    }
    report += "; moved " + DescribeMoves(*moves);
    movedRedo = MovedRedo(*moves, files);
    return true;
  };

  if (!Exists(files.main)) {
    // Left by a store file that is gone; they must not be applied to a new one.
    if (Exists(WalFileOf(files.main)) || Exists(ShmFileOf(files.main)) || Exists(files.redo)) {
      report = "Settings store " + Quoted(files.main) + " is missing but its log files are there";
      if (!moveAside()) return std::nullopt;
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
    if (!moveAside()) return std::nullopt;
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
  if (movedRedo) PutBackFollowingLog(files, fileSystem, opened->db.get(), *movedRedo, report);
  if (!report.empty()) Log::Warning(report);
  return opened;
}

std::optional<std::string> WriteProblem(const StoreFiles& files, FileSystem& fileSystem) {
  const fs::path directory =
      files.main.parent_path().empty() ? fs::path(".") : files.main.parent_path();
  if (FileError error = fileSystem.CheckWritable(directory)) {
    if (error.fault == FileFault::ReadOnly) return std::string("the file system is read-only");
    if (error.fault == FileFault::Denied) {
      return "the directory " + Quoted(directory) + " cannot be written (mode " +
             FileModeText(directory) + ")";
    }
  }
  std::string problems;
  for (const fs::path& file :
       {files.main, WalFileOf(files.main), ShmFileOf(files.main), files.redo}) {
    if (!Exists(file)) continue;
    FileError error = fileSystem.CheckWritable(file);
    if (error.fault == FileFault::ReadOnly) return std::string("the file system is read-only");
    if (error.fault != FileFault::Denied) continue;
    if (!problems.empty()) problems += ", ";
    problems += Quoted(file) + " has mode " + FileModeText(file);
  }
  if (problems.empty()) return std::nullopt;
  return "it may not be written: " + problems;
}

StoreMirror ReadWithoutWriting(const StoreFiles& files, FileSystem& fileSystem,
                               const std::string& writeProblem) {
  std::string report = "Settings store " + Quoted(files.main) + " cannot be written (" +
                       writeProblem + "); it is opened read-only and refuses writes this run";
  std::optional<ReadStoreFile> read;
  bool readBackup = false;
  if (Exists(files.main)) {
    ReadStoreFileResult result = ReadStoreFileOnly(files.main);
    if (result.store) {
      read = std::move(result.store);
    } else {
      report += "; it cannot be read (" + result.problem + ")";
    }
  }
  if (!read && Exists(files.backup)) {
    ReadStoreFileResult result = ReadStoreFileOnly(files.backup);
    if (result.store) {
      read = std::move(result.store);
      readBackup = true;
      report += "; read the backup " + Quoted(files.backup) + " instead";
    } else {
      report += "; nor can the backup " + Quoted(files.backup) + " (" + result.problem + ")";
    }
  }
  StoreMirror mirror;
  uint32_t version = 0;
  uint32_t identity = 0;
  if (read) {
    mirror = std::move(read->mirror);
    version = read->appliedSequence;
    identity = read->identity;
  }
  // The log belongs to the store file; onto the backup it counts only where it follows on,
  // which FindChain checks by the numbers.
  if (Exists(files.redo)) {
    RedoLogFile::OpenResult log = RedoLogFile::OpenForReading(files.redo, fileSystem);
    if (log.log && identity != 0 && log.log->Owner() != identity) {
      report += "; its log of pending writes belongs to another store and is not read";
    } else if (log.log) {
      RedoLogFile::Chain chain = log.log->FindChain(version + 1);
      for (RedoRecord& record : chain.records) {
        mirror.Put(record.key, record.value);
      }
      if (!chain.records.empty()) {
        report += "; read the " + std::to_string(chain.records.size()) +
                  " pending writes of its log" + (readBackup ? " onto the backup" : "");
      }
    }
  }
  if (!read && mirror.Size() == 0) report += "; it starts empty";
  Log::Warning(report);
  return mirror;
}

}  // namespace gw
