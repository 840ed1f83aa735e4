/*
 * Names the files of a store and renames, copies and deletes them around recovery. Companion files
 * carry the database's name plus a suffix, so setting a database aside moves them under one new
 * stem. A replacement is written under a temporary name, synced, renamed over its target, and made
 * durable by syncing the directory. Renames and copies report failure through `error`, while
 * deletions and syncs report nothing.
 */
#include "engine/store/StoreFiles.h"

#include <chrono>
#include <ctime>

#include "engine/platform/FileSystem.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  // Appends to the whole name without a separator or a change of extension: settings.db with -wal
  // gives settings.db-wal.
  result += suffix;
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  // Links are not followed, so a dangling symlink still counts as a taken name. A status that
  // cannot be read counts as absent.
  return fs::exists(fs::symlink_status(file, ec));
}

// A data file, or the directory entry that names it, is only durable on power loss once synced.
void Sync(const fs::path& file) {
  OpenedFile opened = FileSystem::Native().Open(file, FileAccess::ReadWrite);
  if (opened.file) opened.file->Sync();
}

void SyncParent(const fs::path& file) {
  fs::path parent = file.parent_path();
  // A bare file name has an empty parent path, which stands for the current directory.
  FileSystem::Native().SyncDirectory(parent.empty() ? fs::path(".") : parent);
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
#ifndef _WIN32
  gmtime_r(&now, &utc);
#else
  gmtime_s(&utc, &now);
#endif
  char text[32];
  // The stamp has 15 characters, no colon, which Windows forbids in file names, and sorts by time.
  // It resolves only seconds, hence the numbering in the callers.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

StoreFiles::StoreFiles(const fs::path& dataDir)
    : main(dataDir / "settings.db"),
      backup(dataDir / "settings.db.bak"),
      redo(RedoFileOf(dataDir / "settings.db")) {}

fs::path WalFileOf(const fs::path& database) {
  return WithSuffix(database, "-wal");
}
fs::path ShmFileOf(const fs::path& database) {
  return WithSuffix(database, "-shm");
}
fs::path RedoFileOf(const fs::path& database) {
  return WithSuffix(database, "-redo");
}

std::optional<std::vector<MovedFile>> MoveAside(const fs::path& database, std::string& error) {
  const std::string stamp = ".corrupt-" + UtcStamp();
  fs::path target = WithSuffix(database, stamp.c_str());
  // All four names must be free together, so the set keeps one stem. A second move within the same
  // second gets the stamp followed by -2.
  for (int n = 2; Exists(target) || Exists(WalFileOf(target)) || Exists(ShmFileOf(target)) ||
                  Exists(RedoFileOf(target));
       ++n) {
    target = WithSuffix(database, (stamp + "-" + std::to_string(n)).c_str());
  }
  std::vector<MovedFile> moves;
  const std::pair<fs::path, fs::path> candidates[] = {
      {database, target},
      {WalFileOf(database), WalFileOf(target)},
      {ShmFileOf(database), ShmFileOf(target)},
      {RedoFileOf(database), RedoFileOf(target)},
  };
  for (const auto& [from, to] : candidates) {
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    // The database goes first, so if its rename fails nothing has moved. When a later one fails,
    // the renames already made stay.
    if (ec) {
      error = "could not rename " + Quoted(from) + " to " + Quoted(to) + ": " + ec.message();
      return std::nullopt;
    }
    moves.push_back({from, to});
  }
  SyncParent(database);
  return moves;
}

std::optional<MovedFile> MoveFileAside(const fs::path& file, std::string& error) {
  const std::string stamp = ".corrupt-" + UtcStamp();
  fs::path target = WithSuffix(file, stamp.c_str());
  for (int n = 2; Exists(target); ++n) {
    target = WithSuffix(file, (stamp + "-" + std::to_string(n)).c_str());
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  // Unlike MoveAside, which skips absent files, a missing `file` is a failure here.
  if (ec) {
    error = "could not rename " + Quoted(file) + " to " + Quoted(target) + ": " + ec.message();
    return std::nullopt;
  }
  SyncParent(file);
  return MovedFile{file, target};
}

std::string DescribeMoves(const std::vector<MovedFile>& moves) {
  std::string text;
  for (const auto& move : moves) {
    if (!text.empty()) text += ", ";
    text += Quoted(move.from) + " to " + Quoted(move.to);
  }
  return text;
}

bool CopyIntoPlace(const fs::path& from, const fs::path& to, std::string& error) {
  const fs::path temporary = WithSuffix(to, ".tmp");
  std::error_code ec;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "could not copy " + Quoted(from) + " to " + Quoted(temporary) + ": " + ec.message();
    // The message is built before this call, which overwrites `ec`.
    fs::remove(temporary, ec);
    return false;
  }
  // The contents must be on disk before the rename; otherwise a power loss could leave the final
  // name on an incomplete file.
  Sync(temporary);
  return ReplaceFile(temporary, to, error);
}

bool ReplaceFile(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    error = "could not rename " + Quoted(from) + " to " + Quoted(to) + ": " + ec.message();
    // A failed rename costs the caller `from`, so pass only a file that can be made again.
    fs::remove(from, ec);
    return false;
  }
  SyncParent(to);
  return true;
}

void RemoveDatabaseFiles(const fs::path& database) {
  std::error_code ec;
  fs::remove(database, ec);
  fs::remove(WalFileOf(database), ec);
  fs::remove(ShmFileOf(database), ec);
  fs::remove(RedoFileOf(database), ec);
  fs::remove(WithSuffix(database, "-journal"), ec);
}

void RemoveInterruptedCopies(const StoreFiles& files) {
  // These suffixes must match those used where the copies are made, such as the .tmp of
  // CopyIntoPlace.
  RemoveDatabaseFiles(WithSuffix(files.backup, ".tmp"));
  RemoveDatabaseFiles(WithSuffix(files.main, ".tmp"));
  RemoveDatabaseFiles(WithSuffix(files.main, ".new"));
}

std::string Quoted(const fs::path& file) {
  return "\"" + file.string() + "\"";
}

}  // namespace gw
