#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// The file names of a store in its data directory and the file moves that recovery makes.
// Nothing here throws: failures come back as text for the warning that reports them.
struct StoreFiles {
  explicit StoreFiles(const std::filesystem::path& dataDir);

  std::filesystem::path main;    // the live database
  std::filesystem::path backup;  // the copy that Barrier refreshes
  std::filesystem::path redo;    // the writes not yet applied to the database (RedoLogFile)
};

// SQLite keeps a database's log and shared index beside it under these suffixes; they belong to
// the database and travel with it.
std::filesystem::path WalFileOf(const std::filesystem::path& database);
std::filesystem::path ShmFileOf(const std::filesystem::path& database);
// The store's own redo log, which belongs to the database just as well.
std::filesystem::path RedoFileOf(const std::filesystem::path& database);

struct MovedFile {
  std::filesystem::path from;
  std::filesystem::path to;
};

// Renames `database` and whichever of its -wal, -shm and -redo files exist to
// "<database>.corrupt-<UTC time>" (with the same suffixes), never over an existing file.
// Returns the moves made, or nothing (with `error` set) when a rename failed.
std::optional<std::vector<MovedFile>> MoveAside(const std::filesystem::path& database,
                                                std::string& error);

// Renames the one file `file` to "<file>.corrupt-<UTC time>", never over an existing file.
std::optional<MovedFile> MoveFileAside(const std::filesystem::path& file, std::string& error);

// `"a" to "b", "a-wal" to "b-wal"`, for warnings.
std::string DescribeMoves(const std::vector<MovedFile>& moves);

// Copies `from` over `to` through a temporary file, so `to` is either the old file or the full
// copy, and makes the copy durable.
bool CopyIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);

// Renames `from` over `to` (atomic on the same file system) and makes the rename durable.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error);

// Deletes the file and its -wal, -shm, -redo and -journal files; missing files are fine.
void RemoveDatabaseFiles(const std::filesystem::path& database);

// Deletes what a crash may leave of the store's own temporary copies (a backup being written, a
// file being copied or made into place); never anyone's data, and remade whole when needed.
void RemoveInterruptedCopies(const StoreFiles& files);

std::string Quoted(const std::filesystem::path& file);

}  // namespace gw
