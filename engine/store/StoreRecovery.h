#pragma once

#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/store/SqliteStoreFile.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreMirror.h"

namespace gw {

// Opens the store file, recovering from a missing, corrupt or unreadable one: the file is moved
// aside with its -wal, -shm and -redo files, the backup is restored when there is a sound one and
// a fresh store is started otherwise. When the moved redo log carries on from the store that
// takes its place, it is put back, so that its writes are replayed. Every step of a recovery goes
// into a single warning. Empty (with a warning) when no store can be had.
std::optional<OpenedStoreFile> OpenOrRecover(const StoreFiles& files, FileSystem& fileSystem);

// Why the store's files cannot be written (a read-only medium, their permissions), or nothing.
std::optional<std::string> WriteProblem(const StoreFiles& files, FileSystem& fileSystem);

// The store as far as it can be read without writing a byte: the store file (or, when that is
// unsound, the backup) and the pending writes of its redo log. Moves nothing; one warning says
// that the store is read-only, why, and what was read.
StoreMirror ReadWithoutWriting(const StoreFiles& files, FileSystem& fileSystem,
                               const std::string& writeProblem);

}  // namespace gw
