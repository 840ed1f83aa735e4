#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/SqliteHandles.h"
#include "engine/store/StoreMirror.h"

namespace gw {

// Every connection to a store file goes through this VFS. "unix-excl" takes one exclusive lock
// on the file for the whole process and keeps the WAL index in process memory, so the locks
// around each write cost no system calls (six fcntl calls with the plain VFS, a third of a
// write's time) and a second process, such as another instance of the game, cannot open the
// store under this one's mirror.
#ifdef _WIN32
inline constexpr const char* kStoreVfs = nullptr;
#else
inline constexpr const char* kStoreVfs = "unix-excl";
#endif

struct OpenedStoreFile {
  SqliteConnection db;  // configured for the game's writes
  StoreMirror mirror;   // every row of the file
};

enum class StoreFileFault {
  None,
  // The file is not a sound store (not a database, damaged, foreign schema, impossible rows)
  // or cannot be read at all: it has to be set aside.
  Unsound,
  // The file may be fine but cannot be used now (locked by another process, disk full,
  // read-only): setting it aside would not help.
  Unavailable,
};

struct StoreFileResult {
  std::optional<OpenedStoreFile> store;
  StoreFileFault fault = StoreFileFault::None;
  std::string problem;
};

// Opens one store file, checks its shape, schema, integrity and every row, loads it, and then
// switches it to WAL mode with the settings below. An absent file is first made whole as
// "<file>.new" and renamed into place, so that no crash leaves an empty or half-made store file.
StoreFileResult OpenStoreFile(const std::filesystem::path& database);

// What is wrong with the bytes of an existing store file, checked before SQLite reads it: SQLite
// takes a file of a few bytes for an empty database and does not notice a file cut short or
// grown by less than a page. Unsound for a file that is empty, too short, not a database, or not
// a whole number of pages; Unavailable when it cannot be read.
StoreFileFault CheckStoreFileShape(const std::filesystem::path& database, std::string& problem);

// A store file read without writing anything beside it, for a store that cannot be written.
struct ReadStoreFile {
  StoreMirror mirror;
  uint32_t appliedSequence = 0;  // the last redo record the file holds
  uint32_t identity = 0;         // StoreIdentity
};
struct ReadStoreFileResult {
  std::optional<ReadStoreFile> store;
  StoreFileFault fault = StoreFileFault::None;
  std::string problem;
};
// Reads an existing store file with the same checks as OpenStoreFile. A file with a WAL that
// holds commits is read from a copy in the temporary directory, where SQLite may write.
ReadStoreFileResult ReadStoreFileOnly(const std::filesystem::path& database);

// Settings of the connection to a store file: synchronous NORMAL and a limit on the WAL file
// kept after it starts over.
bool ConfigureStoreConnection(sqlite3* db);

}  // namespace gw
