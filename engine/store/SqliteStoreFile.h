#pragma once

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

// Opens (creating when absent) one store file, checks schema, integrity and every row, loads it,
// and then switches it to WAL mode with the settings below.
StoreFileResult OpenStoreFile(const std::filesystem::path& database);

// Settings of the connection to a store file: synchronous NORMAL and a limit on the WAL file
// kept after it starts over.
bool ConfigureStoreConnection(sqlite3* db);

}  // namespace gw
