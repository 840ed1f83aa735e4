#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace gw {

// Copies the database behind `source` (log included) to `backupFile` with SQLite's online
// backup. The copy is written to a temporary file, checked, made durable and only then renamed
// over the old backup, so `backupFile` is always a complete store that passed its checks.
// Returns the problem when the backup was not refreshed (the old one is left as it was).
std::optional<std::string> WriteBackup(sqlite3* source, const std::filesystem::path& backupFile);

}  // namespace gw
