#include "engine/store/SqliteStoreFile.h"

#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "engine/platform/FileSystem.h"
#include "engine/store/SqliteSettingsWriter.h"
#include "engine/store/SqliteStoreSchema.h"
#include "engine/store/StoreFiles.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A foreign lock is released within milliseconds or not at all; a write waits no longer.
constexpr int kBusyTimeoutMs = 100;
// SQLite's automatic checkpoint (at 1000 pages, on the redo applier's thread) keeps the WAL well
// below this; a WAL that grew past it anyway is cut back when it starts over. Below it the file
// is reused in place, which is cheaper for every write than growing it again.
constexpr const char* kJournalSizeLimitSql = "PRAGMA journal_size_limit = 33554432";

bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    // SQLite cannot open a file it may not write beside (a read-only medium): no sign of damage.
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

// A file that did not exist was never anyone's store: failing to create it is not damage.
StoreFileResult Failure(int code, bool existed, std::string problem) {
  const bool unusable = !existed || IsTransient(code);
  return {std::nullopt, unusable ? StoreFileFault::Unavailable : StoreFileFault::Unsound,
          std::move(problem)};
}

// Content problems (a failed check, an impossible row) leave the connection's code at OK.
StoreFileResult Failure(sqlite3* db, bool existed, std::string problem) {
  return Failure(sqlite3_extended_errcode(db), existed, std::move(problem));
}

std::optional<std::string> SwitchToWal(sqlite3* db) {
  SqliteStatement mode = PrepareSqlite(db, "PRAGMA journal_mode = WAL");
  if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return SqliteError(db);
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (name != nullptr && std::string(name) == "wal") return std::nullopt;
  return std::string("the file cannot be put in WAL mode");
}

// Checks schema, integrity and every row of an opened file and loads the rows into `mirror`.
// The load reads the whole table once and SQLite checks each page it reads; SQLite's own
// structural check, which reads it all again, runs only where the load did not reach every page.
StoreFileFault CheckAndLoad(sqlite3* db, bool existed, StoreMirror& mirror, bool& isEmpty,
                            std::string& problem) {
  // The loader checks every row itself, so the structural check may skip the constraints.
  ExecSqlite(db, "PRAGMA ignore_check_constraints = ON");
  // Each page read is checked for cells that overlap or reach past it, before it is used.
  ExecSqlite(db, "PRAGMA cell_size_check = ON");
  const bool counting = StartCountingPageReads(db);
  std::optional<std::string> found = CheckSchema(db, isEmpty);
  std::optional<StorePages> pages;
  if (!found) pages = CountPages(db);
  if (!found && !isEmpty) {
    // A row of a key and a number takes some 50 bytes of the file with its overhead.
    const size_t rowsHint = pages ? static_cast<size_t>(pages->total * pages->size / 48) : 0;
    found = LoadSettings(db, mirror, rowsHint);
  }
  if (!found && (isEmpty || !counting || !pages || !ReadsReachedEveryPage(db, *pages))) {
    found = CheckIntegrity(db);
  }
  if (!found) return StoreFileFault::None;
  StoreFileResult failure = Failure(db, existed, *found);
  problem = std::move(failure.problem);
  return failure.fault;
}

// A file name as an SQLite URI: the characters that would end the path are escaped.
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%') {
      uri += "%25";
    } else if (c == '?') {
      uri += "%3f";
    } else if (c == '#') {
      uri += "%23";
    } else {
      uri += c;
    }
  }
  return uri;
}

// A unique directory under the system's temporary one, removed with its contents at scope end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device random;
    for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
      fs::path candidate = base / ("gw-store-read-" + std::to_string(random()));
      if (fs::create_directory(candidate, ec) && !ec) path_ = candidate;
    }
  }
  ~ScratchDirectory() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A new store file is made whole under another name and renamed into place: a crash while it is
// made leaves no empty or half-made file under the store's own name, which the next start would
// have to take for a store that lost its contents. Whatever a crash left of an earlier attempt
// under the other name was never anyone's store and goes first.
std::optional<StoreFileResult> CreateStoreFile(const fs::path& database) {
  fs::path draft = database;
  draft += ".new";
  RemoveDatabaseFiles(draft);
  {
    SqliteOpenResult opened =
        OpenSqlite(draft, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kStoreVfs);
    if (!opened.connection) {
      RemoveDatabaseFiles(draft);
      return Failure(opened.code, false, opened.error);
    }
    sqlite3* db = opened.connection.get();
    std::optional<std::string> problem = SwitchToWal(db);
    if (!problem) problem = CreateSettingsTable(db);
    if (!problem && !SetStoreIdentity(db, NewStoreIdentity())) problem = SqliteError(db);
    if (problem) {
      opened.connection.reset();
      RemoveDatabaseFiles(draft);
      return StoreFileResult{std::nullopt, StoreFileFault::Unavailable, *problem};
    }
  }  // the close copies the WAL into the file and deletes it
  if (OpenedFile made = FileSystem::Native().Open(draft, FileAccess::ReadWrite); made.file) {
    made.file->Sync();
  }
  std::string error;
  if (!ReplaceFile(draft, database, error)) {
    RemoveDatabaseFiles(draft);
    return StoreFileResult{std::nullopt, StoreFileFault::Unavailable, error};
  }
  return std::nullopt;
}

}  // namespace

StoreFileFault CheckStoreFileShape(const fs::path& database, std::string& problem) {
  OpenedFile opened = FileSystem::Native().Open(database, FileAccess::Read);
  if (!opened.file) {
    problem = opened.error.message;
    return opened.error.fault == FileFault::Other ? StoreFileFault::Unsound
                                                  : StoreFileFault::Unavailable;
  }
  uint64_t size = 0;
  if (FileError error = opened.file->Size(size)) {
    problem = error.message;
    return StoreFileFault::Unavailable;
  }
  // SQLite takes an empty file for a new database, but this store never leaves one behind:
  // an empty store file is one that lost its contents.
  if (size == 0) {
    problem = "the file is empty";
    return StoreFileFault::Unsound;
  }
  constexpr size_t kHeaderBytes = 100;
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[kHeaderBytes] = {};
  if (size < kHeaderBytes) {
    problem = "the file is " + std::to_string(size) + " bytes long, too short for a database";
    return StoreFileFault::Unsound;
  }
  if (FileError error = opened.file->ReadAt(0, header, sizeof header)) {
    problem = error.message;
    return StoreFileFault::Unavailable;
  }
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    problem = "the file is not a database";
    return StoreFileFault::Unsound;
  }
  // The page size is big-endian at offset 16; 1 stands for 65536.
  uint32_t pageSize = (static_cast<uint32_t>(static_cast<unsigned char>(header[16])) << 8) |
                      static_cast<unsigned char>(header[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
    problem = "its header gives an impossible page size";
    return StoreFileFault::Unsound;
  }
  // A database file is whole pages; anything else lost or gained bytes.
  if (size % pageSize != 0) {
    problem = "its size (" + std::to_string(size) + " bytes) is not a whole number of its " +
              std::to_string(pageSize) + "-byte pages";
    return StoreFileFault::Unsound;
  }
  return StoreFileFault::None;
}

StoreFileResult OpenStoreFile(const fs::path& database) {
  std::error_code ec;
  const bool existed = fs::exists(database, ec);
  if (existed) {
    std::string problem;
    if (StoreFileFault fault = CheckStoreFileShape(database, problem);
        fault != StoreFileFault::None) {
      return {std::nullopt, fault, std::move(problem)};
    }
  } else if (std::optional<StoreFileResult> failed = CreateStoreFile(database)) {
    return std::move(*failed);
  }

  SqliteOpenResult opened = OpenSqlite(database, SQLITE_OPEN_READWRITE, kStoreVfs);
  if (!opened.connection) return Failure(opened.code, existed, opened.error);
  sqlite3* db = opened.connection.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Until the file has passed its checks nothing may change it: closing the last connection
  // would otherwise copy a log into a damaged file and delete the log, and a mode switch would
  // rewrite the header. A file that fails is set aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool isEmpty = false;
  OpenedStoreFile store{std::move(opened.connection), StoreMirror()};
  std::string loadProblem;
  if (StoreFileFault fault = CheckAndLoad(db, existed, store.mirror, isEmpty, loadProblem);
      fault != StoreFileFault::None) {
    return {std::nullopt, fault, std::move(loadProblem)};
  }

  // The file is sound; what fails from here on is the medium, not the file.
  auto unavailable = [](std::string why) {
    return StoreFileResult{std::nullopt, StoreFileFault::Unavailable, std::move(why)};
  };
  // Writes go through the constraints, always.
  if (ExecSqlite(db, "PRAGMA ignore_check_constraints = OFF") != SQLITE_OK) {
    return unavailable(SqliteError(db));
  }
  if (auto problem = SwitchToWal(db)) return unavailable(*problem);
  if (!ConfigureStoreConnection(db)) return unavailable(SqliteError(db));
  if (isEmpty) {
    if (auto problem = CreateSettingsTable(db)) return unavailable(*problem);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(store), StoreFileFault::None, ""};
}

ReadStoreFileResult ReadStoreFileOnly(const fs::path& database) {
  std::string problem;
  if (StoreFileFault fault = CheckStoreFileShape(database, problem);
      fault != StoreFileFault::None) {
    return {std::nullopt, fault, std::move(problem)};
  }
  // SQLite reads a WAL database only where it may write the WAL and its index. Without commits
  // in the WAL the file alone is the whole store and can be read as immutable; with them, a copy
  // of both goes where SQLite may write.
  std::error_code ec;
  const fs::path wal = WalFileOf(database);
  const bool walHoldsCommits = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
  ScratchDirectory scratch;
  std::string uri;
  if (walHoldsCommits) {
    if (scratch.path().empty()) {
      return {std::nullopt, StoreFileFault::Unavailable,
              "its WAL holds commits and there is no temporary directory to read them in"};
    }
    const fs::path copy = scratch.path() / database.filename();
    fs::copy_file(database, copy, ec);
    if (!ec) fs::copy_file(wal, WalFileOf(copy), ec);
    if (ec)
      return {std::nullopt, StoreFileFault::Unavailable, "could not copy it: " + ec.message()};
    uri = FileUri(copy);
  } else {
    uri = FileUri(database) + "?immutable=1";
  }
  const int access = walHoldsCommits ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  SqliteOpenResult opened = OpenSqlite(uri, access | SQLITE_OPEN_URI, nullptr);
  if (!opened.connection) {
    return {std::nullopt, StoreFileFault::Unavailable, opened.error};
  }
  sqlite3* db = opened.connection.get();
  ReadStoreFile store;
  bool isEmpty = false;
  if (StoreFileFault fault = CheckAndLoad(db, true, store.mirror, isEmpty, problem);
      fault != StoreFileFault::None) {
    return {std::nullopt, fault, std::move(problem)};
  }
  store.appliedSequence = AppliedSequence(db);
  store.identity = StoreIdentity(db);
  return {std::move(store), StoreFileFault::None, ""};
}

bool ConfigureStoreConnection(sqlite3* db) {
  // NORMAL: a commit reaches the operating system, which survives a crash of the game; the WAL
  // is synced before each checkpoint copies it and the database after, so power loss can lose
  // recent writes (until a barrier) but cannot tear the database. The automatic checkpoint stays
  // on: only the redo applier's thread commits, so its stalls never reach a frame.
  return ExecSqlite(db, "PRAGMA synchronous = NORMAL") == SQLITE_OK &&
         ExecSqlite(db, kJournalSizeLimitSql) == SQLITE_OK;
}

}  // namespace gw
