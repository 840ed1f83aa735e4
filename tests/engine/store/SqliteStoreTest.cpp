#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoreFileBytes.h"
#include "tests/engine/platform/FakeFileSystem.h"
#include "tests/engine/store/StoreTestDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A raw connection for doing to a store file what the store itself never would.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  int Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteStore> Open() {
    auto store = SqliteStore::Open(dir_.Path());
    EXPECT_NE(store, nullptr);
    return store;
  }

  fs::path Main() const { return dir_ / "settings.db"; }
  fs::path Backup() const { return dir_ / "settings.db.bak"; }

  std::vector<std::string> WarningTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.Lines()) {
      if (line.level == LogLevel::Warning) texts.push_back(line.text);
    }
    return texts;
  }

  test::StoreTestDir dir_;
  LogCapture log_;
};

void WriteSample(SettingsStore& store) {
  store.SetInt("coins", 1250);
  store.SetInt("Map1singleNormalModezombie", 4);
  store.SetFloat("vol", 0.35f);
  store.SetString("playerName", "Zo\xC3\xAB \"Z\"");
}

void ExpectSample(const SettingsStore& store) {
  EXPECT_EQ(store.GetInt("coins", 0), 1250);
  EXPECT_EQ(store.GetInt("Map1singleNormalModezombie", 1), 4);
  EXPECT_EQ(store.GetFloat("vol", 1.0f), 0.35f);
  EXPECT_EQ(store.GetString("playerName", "No Name"), "Zo\xC3\xAB \"Z\"");
  EXPECT_EQ(store.TypeOf("vol"), StoredType::Float);
}

// Options that keep the tests quick: the applier looks often and retries soon.
SqliteStoreOptions QuickOptions(size_t logCapacity = 1u << 20) {
  SqliteStoreOptions options;
  options.logCapacity = logCapacity;
  options.wait = std::chrono::milliseconds(200);
  options.timing.interval = std::chrono::milliseconds(2);
  options.timing.retryDelay = std::chrono::milliseconds(5);
  return options;
}

// What the database file itself holds for `key`, bypassing the store and its log.
std::optional<std::string> FileValue(const fs::path& main, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(main.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

TEST_F(SqliteStoreTest, CreatesTheDataDirectoryAndTheStoreFile) {
  const fs::path nested = dir_ / "a" / "b";
  auto store = SqliteStore::Open(nested);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(fs::exists(nested / "settings.db"));
  EXPECT_TRUE(WarningTexts().empty());
}

TEST_F(SqliteStoreTest, ADataDirectoryThatCannotBeMadeGivesNoStoreAndAWarning) {
  test::WriteBytes(dir_ / "occupied", "a file where the directory should be");
  EXPECT_EQ(SqliteStore::Open(dir_ / "occupied" / "data"), nullptr);
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_NE(WarningTexts()[0].find("could not create the data directory"), std::string::npos);
}

TEST_F(SqliteStoreTest, ValuesAreFoundAfterReopening) {
  struct Ending {
    const char* name;
    bool barrier;
  };
  for (const Ending& ending :
       {Ending{"closed without a barrier", false}, Ending{"closed after a barrier", true}}) {
    SCOPED_TRACE(ending.name);
    test::StoreTestDir dir;
    {
      auto store = SqliteStore::Open(dir.Path());
      ASSERT_NE(store, nullptr);
      WriteSample(*store);
      if (ending.barrier) store->Barrier();
    }
    auto reopened = SqliteStore::Open(dir.Path());
    ASSERT_NE(reopened, nullptr);
    ExpectSample(*reopened);
  }
  EXPECT_TRUE(WarningTexts().empty());
}

// A write is durable against a crash of the game once it returns: the child is killed before any
// destructor runs. In the second case the database refuses every write meanwhile, so the
// values are in the redo log only; in the third the log has gone round many times first.
TEST_F(SqliteStoreTest, ValuesSurviveAKilledProcess) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* name;
    bool holdDatabase;
    int writesBefore;
  };
  for (const Case& crash :
       {Case{"the database takes writes", false, 0}, Case{"the database refuses", true, 0},
        Case{"after the log went round", true, 5000}}) {
    SCOPED_TRACE(crash.name);
    test::StoreTestDir dir;
    const fs::path main = dir / "settings.db";
    EXPECT_EXIT(
        {
          auto store = SqliteStore::Open(dir.Path(), QuickOptions(RedoLogFile::kMinCapacity));
          for (int i = 0; i < crash.writesBefore; ++i)
            store->SetInt("key" + std::to_string(i % 7), i);
          store->Barrier();
          std::optional<RawDb> other;
          if (crash.holdDatabase) {
            other.emplace(main);
            other->Exec("BEGIN IMMEDIATE");
          }
          WriteSample(*store);
          std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(fs::exists(dir / "settings.db-redo"));
    if (crash.holdDatabase) {
      EXPECT_EQ(FileValue(main, "coins"), std::nullopt);
    }
    {
      auto store = SqliteStore::Open(dir.Path(), QuickOptions(RedoLogFile::kMinCapacity));
      ASSERT_NE(store, nullptr);
      ExpectSample(*store);
      for (int i = std::max(0, crash.writesBefore - 7); i < crash.writesBefore; ++i) {
        EXPECT_EQ(store->GetInt("key" + std::to_string(i % 7), -1), i);
      }
      // The replayed writes reach the file, and later writes follow them.
      store->Barrier();
      EXPECT_EQ(FileValue(main, "coins"), "1250");
      store->SetInt("coins", 1251);
    }
    EXPECT_EQ(SqliteStore::Open(dir.Path())->GetInt("coins", 0), 1251);
  }
  EXPECT_TRUE(WarningTexts().empty());
}

// A log that is not one, such as a file left by something else, is set aside; the database and
// everything applied to it stay.
TEST_F(SqliteStoreTest, AnUnreadableLogIsSetAsideAndTheStoreGoesOn) {
  Open()->SetInt("coins", 5);
  test::WriteBytes(dir_ / "settings.db-redo", std::string(9000, '\x7f'));
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  store->SetInt("coins", 6);
  const auto aside = dir_.Entries("settings.db-redo.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  const auto warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("its log of pending writes \"" + (dir_ / "settings.db-redo").string() +
                             "\" is unreadable"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins", 0), 6);
}

TEST_F(SqliteStoreTest, BarrierMovesTheLogIntoTheDatabaseAndWritesACompleteBackup) {
  {
    auto store = Open();
    WriteSample(*store);
    for (int i = 0; i < 300; ++i) store->SetInt("key" + std::to_string(i), i);
    store->Barrier();
    // Everything is in the database file, none of it left in the WAL.
    EXPECT_EQ(fs::file_size(dir_ / "settings.db-wal"), 0u);
    EXPECT_TRUE(fs::exists(Backup()));
    EXPECT_EQ(dir_.Entries("settings.db.bak"), std::vector<std::string>{"settings.db.bak"});
    store->SetInt("coins", 1);  // after the barrier: only in the live store
  }
  // The backup alone, put in place of a store, is a whole store.
  test::StoreTestDir other;
  fs::copy_file(Backup(), other / "settings.db");
  auto restored = SqliteStore::Open(other.Path());
  ASSERT_NE(restored, nullptr);
  ExpectSample(*restored);
  EXPECT_TRUE(WarningTexts().empty());
}

TEST_F(SqliteStoreTest, EachBarrierRefreshesTheBackup) {
  auto store = Open();
  store->SetInt("coins", 1);
  store->Barrier();
  store->SetInt("coins", 2);
  store->Barrier();
  store.reset();
  fs::remove(Main());
  auto restored = Open();
  EXPECT_EQ(restored->GetInt("coins", 0), 2);
}

// Another connection holding the write lock makes the database refuse; the writes wait in the
// log meanwhile, are read back at once, and reach the file once it takes writes again.
TEST_F(SqliteStoreTest, WritesTheDatabaseRefusesForAWhileReachItLater) {
  auto store = SqliteStore::Open(dir_.Path(), QuickOptions());
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 10);
  store->Barrier();
  {
    RawDb other(Main());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("coins", 20);
    store->SetInt("medkits", 4);
    EXPECT_EQ(store->GetInt("coins", 0), 20);
    EXPECT_EQ(store->GetInt("medkits", 0), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the applier tries and fails
    other.Exec("ROLLBACK");
  }
  const auto warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("pending writes could not be applied yet"), std::string::npos)
      << warnings[0];
  store->Barrier();
  EXPECT_EQ(FileValue(Main(), "coins"), "20");
  EXPECT_EQ(FileValue(Main(), "medkits"), "4");
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins", 0), 20);
  EXPECT_EQ(WarningTexts().size(), 1u);
}

// Only when the log is full and the database takes nothing is a write refused; the run then
// goes on with what the next run will find.
TEST_F(SqliteStoreTest, AWriteIsRefusedWhenTheLogIsFullAndTheDatabaseTakesNothing) {
  auto store = SqliteStore::Open(dir_.Path(), QuickOptions(RedoLogFile::kMinCapacity));
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 10);
  std::vector<bool> kept;
  {
    RawDb other(Main());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    for (int i = 0; i < 300; ++i) {
      store->SetInt("key" + std::to_string(i), i);
      kept.push_back(store->HasKey("key" + std::to_string(i)));
    }
    store->SetInt("coins", 20);
    other.Exec("ROLLBACK");
  }
  const auto firstRefused = std::find(kept.begin(), kept.end(), false) - kept.begin();
  ASSERT_GT(firstRefused, 100) << "a log of two pages holds over a hundred small writes";
  ASSERT_LT(firstRefused, 300);
  EXPECT_EQ(store->GetInt("coins", 0), 10);
  bool sawRefusal = false;
  for (const auto& warning : WarningTexts()) {
    sawRefusal = sawRefusal || warning.find(
                                   "is full and the database takes no writes; it keeps "
                                   "its stored value") != std::string::npos;
  }
  EXPECT_TRUE(sawRefusal);

  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("coins", 0), 10);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(reopened->HasKey("key" + std::to_string(i)), kept[static_cast<size_t>(i)]) << i;
  }
}

// A value too large for the log goes straight into the database, in its place among the others.
TEST_F(SqliteStoreTest, AValueTooLargeForTheLogIsWrittenInOrder) {
  const std::string large(6000, 'x');
  {
    auto store = SqliteStore::Open(dir_.Path(), QuickOptions(RedoLogFile::kMinCapacity));
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 50; ++i) store->SetString("playerName", "short " + std::to_string(i));
    store->SetString("playerName", large);
    store->SetString("story", large + "y");
    store->SetInt("coins", 3);
    store->SetString("story", "after");
    EXPECT_EQ(store->GetString("playerName", ""), large);
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->GetString("playerName", ""), large);
  EXPECT_EQ(reopened->GetString("story", ""), "after");
  EXPECT_EQ(reopened->GetInt("coins", 0), 3);
  EXPECT_TRUE(WarningTexts().empty());
}

// The store belongs to one process at a time. One that finds it held by another must leave it
// alone: in particular it must not take the lock for damage and set the file aside.
TEST_F(SqliteStoreTest, AStoreHeldByAnotherProcessIsLeftAlone) {
  int opened[2];
  int release[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Forked before this process touched the store, so the child's SQLite state is its own.
    auto store = SqliteStore::Open(dir_.Path());
    store->SetInt("coins", 7);
    char byte = 1;
    (void)!write(opened[1], &byte, 1);
    (void)!read(release[0], &byte, 1);
    store.reset();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(opened[0], &byte, 1), 1);

  EXPECT_EQ(SqliteStore::Open(dir_.Path()), nullptr);
  const auto warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Settings store \"" + Main().string() + "\" cannot be opened: ", 0),
            0u)
      << warnings[0];
  EXPECT_TRUE(dir_.Entries("settings.db.corrupt").empty());

  ASSERT_EQ(write(release[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Open()->GetInt("coins", 0), 7);
  for (int fd : {opened[0], opened[1], release[0], release[1]}) close(fd);
}

// Under a steady stream of commits the WAL must still start over now and then. The writes are
// spread out so that the applier commits them a few at a time.
TEST_F(SqliteStoreTest, TheWalStaysBoundedOverManyCommits) {
  auto store = SqliteStore::Open(dir_.Path(), QuickOptions());
  ASSERT_NE(store, nullptr);
  const fs::path wal = dir_ / "settings.db-wal";
  uintmax_t largest = 0;
  constexpr int kWrites = 1500;
  for (int i = 0; i < kWrites; ++i) {
    store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::error_code ec;
    if (i % 50 == 0) largest = std::max(largest, fs::exists(wal) ? fs::file_size(wal, ec) : 0);
  }
  // Each commit adds at least two 4 KiB pages; without checkpoints the WAL would pass 6 MiB.
  EXPECT_LT(largest, 5u << 20);
  store.reset();
  EXPECT_EQ(Open()->GetString("key1499", ""), std::string(100, 'v'));
}

// --- Recovery from unsound store files ----------------------------------------------------------

struct Damage {
  const char* name;
  std::function<void(const fs::path& main)> apply;
};

std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

void Truncate(const fs::path& file, uintmax_t size) {
  fs::resize_file(file, size);
}

// Overwrites `size` bytes of `file` at `offset`, leaving the rest as it was.
void Overwrite(const fs::path& file, uintmax_t offset, const std::string& bytes) {
  std::string contents = test::ReadBytes(file);
  ASSERT_LE(offset + bytes.size(), contents.size());
  contents.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  test::WriteBytes(file, contents);
}

// The WAL of another database with commits in it, as it stands while that one is open.
std::string ForeignWal() {
  test::StoreTestDir other;
  const fs::path file = other / "other.db";
  RawDb raw(file);
  raw.Exec(
      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
      "CREATE TABLE scores (name TEXT, points INTEGER);"
      "INSERT INTO scores VALUES ('someone else', 99999);");
  for (int i = 0; i < 20; ++i)
    raw.Exec("INSERT INTO scores VALUES ('row', " + std::to_string(i) + ")");
  return test::ReadBytes(fs::path(file.string() + "-wal"));
}

void Tamper(const fs::path& main, const std::string& sql) {
  RawDb raw(main);
  ASSERT_EQ(raw.Exec("PRAGMA ignore_check_constraints = ON; " + sql), SQLITE_OK) << sql;
}

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"garbage bytes", [](const fs::path& main) { test::WriteBytes(main, Garbage(16384)); }},
      {"garbage with a log beside it",
       [](const fs::path& main) {
         test::WriteBytes(main, Garbage(16384));
         test::WriteBytes(fs::path(main.string() + "-wal"), Garbage(8192));
       }},
      {"garbage in one page",
       [](const fs::path& main) { Overwrite(main, 2 * 4096, Garbage(4096)); }},
      {"a zeroed header", [](const fs::path& main) { Overwrite(main, 0, std::string(100, '\0')); }},
      {"a stray WAL of another database",
       [](const fs::path& main) {
         test::WriteBytes(fs::path(main.string() + "-wal"), ForeignWal());
       }},
      {"another program's database",
       [](const fs::path& main) {
         fs::remove(main);
         RawDb raw(main);
         raw.Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
         raw.Exec("INSERT INTO scores VALUES ('someone', 5)");
       }},
      {"truncated to half", [](const fs::path& main) { Truncate(main, fs::file_size(main) / 2); }},
      {"truncated inside the header", [](const fs::path& main) { Truncate(main, 40); }},
      {"empty", [](const fs::path& main) { Truncate(main, 0); }},
      {"cut to 1 byte", [](const fs::path& main) { Truncate(main, 1); }},
      {"last byte lost", [](const fs::path& main) { Truncate(main, fs::file_size(main) - 1); }},
      {"a byte added", [](const fs::path& main) { Truncate(main, fs::file_size(main) + 1); }},
      {"foreign schema",
       [](const fs::path& main) {
         fs::remove(main);
         RawDb raw(main);
         raw.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value)");
         raw.Exec("INSERT INTO settings VALUES ('coins', 5)");
       }},
      {"text in an int row",
       [](const fs::path& main) {
         Tamper(main, "UPDATE settings SET value = 'lots' WHERE key = 'coins'");
       }},
      {"int beyond 32 bits",
       [](const fs::path& main) {
         Tamper(main, "UPDATE settings SET value = 4294967296 WHERE key = 'coins'");
       }},
      // The rows are sound and so is every page; only the count of pages read tells.
      {"a wrong count of free pages in the header",
       [](const fs::path& main) { Overwrite(main, 36, std::string("\0\0\0\5", 4)); }},
      // Every page and row is sound and SQLite's quick check finds nothing; the order does not.
      {"two keys swapped inside a page",
       [](const fs::path& main) {
         // Every copy of the two rows, since a page may keep stale ones in its free space.
         std::string bytes = test::ReadBytes(main);
         int swapped = 0;
         for (size_t at = bytes.find("key10"); at != std::string::npos;
              at = bytes.find("key10", at + 1)) {
           if (bytes.compare(at + 6, 4, "text") != 0) continue;
           if (bytes[at + 5] == '0' || bytes[at + 5] == '1') {
             bytes[at + 5] = bytes[at + 5] == '0' ? '1' : '0';
             ++swapped;
           }
         }
         ASSERT_GE(swapped, 2);
         test::WriteBytes(main, bytes);
       }},
      {"float beyond the float range",
       [](const fs::path& main) {
         Tamper(main, "UPDATE settings SET value = 1e300 WHERE key = 'vol'");
       }},
  };
  return damages;
}

class SqliteStoreRecoveryTest : public SqliteStoreTest {
 protected:
  // The backup holds coins = 100; the live store has moved on to coins = 200 and many keys, so
  // that it spans many pages.
  void MakeStore(bool keepBackup) {
    auto store = Open();
    store->SetInt("coins", 100);
    store->SetFloat("vol", 0.5f);
    store->Barrier();
    store->SetInt("coins", 200);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    store.reset();
    if (!keepBackup) fs::remove(Backup());
    log_.Clear();
  }

  std::vector<std::string> SetAside(const std::string& prefix) const {
    return dir_.Entries(prefix + ".corrupt-");
  }
};

TEST_F(SqliteStoreRecoveryTest, AnUnsoundFileIsSetAsideAndTheBackupRestored) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    MakeStore(true);
    damage.apply(Main());
    const bool hadLog = fs::exists(dir_ / "settings.db-wal");
    const std::string damagedBytes = test::ReadBytes(Main());
    const std::string logBytes = test::ReadBytes(dir_ / "settings.db-wal");

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins", 0), 100);
    EXPECT_EQ(store->GetFloat("vol", 1.0f), 0.5f);
    EXPECT_FALSE(store->HasKey("key0"));

    const auto aside = SetAside("settings.db");
    ASSERT_FALSE(aside.empty());
    const fs::path moved = dir_ / aside[0];
    EXPECT_TRUE(test::ReadBytes(moved) == damagedBytes) << "the damaged file is kept as it was";
    if (hadLog) {
      EXPECT_TRUE(test::ReadBytes(fs::path(moved.string() + "-wal")) == logBytes)
          << "the log is kept beside it as it was";
    }
    const auto warnings = WarningTexts();
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& warning = warnings[0];
    EXPECT_EQ(warning.rfind("Settings store \"" + Main().string() + "\" is unreadable (", 0), 0u)
        << warning;
    EXPECT_NE(warning.find("\"" + Main().string() + "\" to \"" + moved.string() + "\""),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find("restored the backup \"" + Backup().string() + "\""), std::string::npos)
        << warning;
    log_.Clear();
  }
}

TEST_F(SqliteStoreRecoveryTest, WithoutABackupAnUnsoundFileIsSetAsideForAFreshStore) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    MakeStore(false);
    damage.apply(Main());
    const std::string damagedBytes = test::ReadBytes(Main());

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 1);

    const auto aside = SetAside("settings.db");
    ASSERT_FALSE(aside.empty());
    const fs::path moved = dir_ / aside[0];
    EXPECT_TRUE(test::ReadBytes(moved) == damagedBytes) << "the damaged file is kept as it was";
    const auto warnings = WarningTexts();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"" + Main().string() + "\" to \"" + moved.string() + "\""),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("no backup found, started a fresh store"), std::string::npos)
        << warnings[0];
    log_.Clear();
  }
}

TEST_F(SqliteStoreRecoveryTest, AnUnsoundBackupIsSetAsideTooAndAFreshStoreStarted) {
  MakeStore(true);
  test::WriteBytes(Main(), Garbage(8192));
  test::WriteBytes(Backup(), Garbage(8192));

  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("coins"));
  ASSERT_EQ(SetAside("settings.db").size(), 1u);
  ASSERT_EQ(SetAside("settings.db.bak").size(), 1u);
  EXPECT_FALSE(fs::exists(Backup()));
  const auto warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the backup \"" + Backup().string() + "\" is unreadable too"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find(SetAside("settings.db.bak")[0]), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("started a fresh store"), std::string::npos) << warnings[0];
}

// Also the state a recovery leaves when it is cut short between moving and restoring.
TEST_F(SqliteStoreRecoveryTest, AMissingStoreIsRestoredFromTheBackup) {
  MakeStore(true);
  fs::remove(Main());
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 100);
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_EQ(WarningTexts()[0], "Settings store \"" + Main().string() +
                                   "\" is missing; restored the backup \"" + Backup().string() +
                                   "\"");
}

TEST_F(SqliteStoreRecoveryTest, LogFilesWithoutTheirStoreAreSetAside) {
  MakeStore(false);
  fs::remove(Main());
  test::WriteBytes(dir_ / "settings.db-wal", Garbage(4096));
  test::WriteBytes(dir_ / "settings.db-shm", Garbage(4096));
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(SetAside("settings.db").size(), 2u);  // the -wal and the -shm
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_NE(WarningTexts()[0].find("is missing but its log files are there"), std::string::npos);
}

TEST_F(SqliteStoreRecoveryTest, ARecoveredStoreIsSoundOnTheNextOpen) {
  MakeStore(true);
  test::WriteBytes(Main(), Garbage(8192));
  Open()->SetInt("coins", 150);
  log_.Clear();
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins", 0), 150);
  EXPECT_TRUE(WarningTexts().empty());
  EXPECT_EQ(SetAside("settings.db").size(), 1u);
}

// A barrier never puts an empty store in place of a backup that holds keys: no part of the game
// removes keys, so an empty store is one that lost them.
TEST_F(SqliteStoreRecoveryTest, ABarrierKeepsABackupWithKeysOverAnEmptyStore) {
  MakeStore(true);
  const std::string backupBytes = test::ReadBytes(Backup());
  {
    test::StoreTestDir other;
    SqliteStore::Open(other.Path()).reset();  // a sound, empty store file
    RemoveDatabaseFiles(Main());
    fs::copy_file(other / "settings.db", Main());
  }
  log_.Clear();
  auto store = Open();
  EXPECT_FALSE(store->HasKey("coins"));
  store->Barrier();
  EXPECT_TRUE(test::ReadBytes(Backup()) == backupBytes);
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_NE(WarningTexts()[0].find("the backup is kept"), std::string::npos) << WarningTexts()[0];
  store->SetInt("coins", 1);
  store->Barrier();
  EXPECT_FALSE(test::ReadBytes(Backup()) == backupBytes) << "a store with keys replaces it";
}

// --- Writes that only the redo log holds ---------------------------------------------------------

// Runs `before` on a store in `dir` in a child process, then keeps the database from taking
// writes, runs `after` and kills the child: what `after` wrote is in the redo log only.
void CrashWithWritesInTheLog(const fs::path& dir, const std::function<void(SqliteStore&)>& before,
                             const std::function<void(SqliteStore&)>& after) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        auto store = SqliteStore::Open(dir, QuickOptions());
        before(*store);
        RawDb other(dir / "settings.db");
        other.Exec("BEGIN IMMEDIATE");
        after(*store);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
}

// Where in the redo log file the record numbered `sequence` starts.
size_t RecordOffset(const fs::path& redo, uint32_t sequence) {
  const std::string bytes = test::ReadBytes(redo);
  const uint64_t id = GetU64(bytes.data() + 16);
  for (size_t offset = RedoLogFile::kPageSize; offset + kRedoRecordHeaderSize <= bytes.size();
       offset += kRedoRecordAlignment) {
    size_t span = 0;
    if (DecodeRedoRecord(id, std::string_view(bytes).substr(offset), sequence, span)) {
      return offset;
    }
  }
  ADD_FAILURE() << "no record " << sequence;
  return 0;
}

void FlipRecord(const fs::path& redo, uint32_t sequence) {
  std::string bytes = test::ReadBytes(redo);
  bytes[RecordOffset(redo, sequence) + kRedoRecordHeaderSize] ^= 1;
  test::WriteBytes(redo, bytes);
}

// coins 5000 in the database (record 1); 5001..5009 in the log only (records 2..10).
void CoinsInTheLog(const fs::path& dir) {
  CrashWithWritesInTheLog(
      dir,
      [](SqliteStore& store) {
        store.SetInt("coins", 5000);
        store.Barrier();
      },
      [](SqliteStore& store) {
        for (int i = 1; i <= 9; ++i) store.SetInt("coins", 5000 + i);
      });
}

// A damaged record hides the sound ones after it. Writing on in the same log would number new
// records on from the cut, and a later start would find the hidden ones again, over them.
TEST_F(SqliteStoreTest, ABrokenChainInTheLogNeverBringsOlderWritesBack) {
  const fs::path redo = dir_ / "settings.db-redo";
  CoinsInTheLog(dir_.Path());
  FlipRecord(redo, 6);  // coins 5005
  CrashWithWritesInTheLog(
      dir_.Path(), [](SqliteStore&) {}, [](SqliteStore& store) { store.SetInt("coins", 999); });
  EXPECT_EQ(Open()->GetInt("coins", 0), 999);
  EXPECT_EQ(dir_.Entries("settings.db-redo.corrupt-").size(), 1u);
}

TEST_F(SqliteStoreTest, ADamagedLogGivesItsSoundWritesToTheDatabaseAndMakesWayForANewOne) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& redo)> damage;
    int32_t coins;  // what the sound part of the log brings
  };
  const Case cases[] = {
      {"a flipped record with sound ones after it",
       [](const fs::path& redo) { FlipRecord(redo, 6); }, 5004},
      {"one byte short",
       [](const fs::path& redo) { fs::resize_file(redo, fs::file_size(redo) - 1); }, 5009},
      {"one byte long",
       [](const fs::path& redo) { fs::resize_file(redo, fs::file_size(redo) + 1); }, 5009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::StoreTestDir dir;
    const fs::path redo = dir / "settings.db-redo";
    CoinsInTheLog(dir.Path());
    c.damage(redo);
    const std::string damagedBytes = test::ReadBytes(redo);
    log_.Clear();
    {
      auto store = SqliteStore::Open(dir.Path(), QuickOptions());
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("coins", 0), c.coins);
      EXPECT_EQ(FileValue(dir / "settings.db", "coins"), std::to_string(c.coins))
          << "the sound writes are in the database before the log goes";
      const auto aside = dir.Entries("settings.db-redo.corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(test::ReadBytes(dir / aside[0]) == damagedBytes);
      EXPECT_NE(GetU64(test::ReadBytes(redo).data() + 16), GetU64(damagedBytes.data() + 16))
          << "the new log has an id of its own";
      const auto warnings = WarningTexts();
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("is damaged ("), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("started a new log"), std::string::npos) << warnings[0];
      store->SetInt("coins", 1);
    }
    EXPECT_EQ(SqliteStore::Open(dir.Path())->GetInt("coins", 0), 1);
  }
}

// After a crash the backup may be all that is left of the store file; the log holds every write
// since that backup, numbered on from it, and is replayed onto it.
TEST_F(SqliteStoreRecoveryTest, TheLogIsReplayedOntoTheRestoredBackupWhenItFollowsOn) {
  const Damage damages[] = {
      {"missing", [](const fs::path& main) { fs::remove(main); }},
      {"empty", [](const fs::path& main) { Truncate(main, 0); }},
      {"garbage bytes", [](const fs::path& main) { test::WriteBytes(main, Garbage(16384)); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    CrashWithWritesInTheLog(
        dir_.Path(),
        [](SqliteStore& store) {
          store.SetInt("coins", 100);
          store.Barrier();
        },
        [](SqliteStore& store) {
          store.SetInt("coins", 250);
          store.SetInt("medkits", 4);
        });
    damage.apply(Main());
    log_.Clear();
    {
      auto store = Open();
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("coins", 0), 250);
      EXPECT_EQ(store->GetInt("medkits", 3), 4);
      const auto warnings = WarningTexts();
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("restored the backup"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("follows on, so its 2 writes are replayed"), std::string::npos)
          << warnings[0];
      const auto aside = SetAside("settings.db");
      EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                              [](const std::string& name) { return name.ends_with("-redo"); }),
                1)
          << "the log itself is kept aside too";
    }
    EXPECT_EQ(Open()->GetInt("coins", 0), 250);
  }
}

// A log that went round since the backup lacks the writes just after it: replaying the rest
// would make a store that never was.
TEST_F(SqliteStoreRecoveryTest, ALogThatDoesNotFollowOnFromTheBackupIsNotReplayed) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        auto store = SqliteStore::Open(dir_.Path(), QuickOptions(RedoLogFile::kMinCapacity));
        store->SetInt("coins", 100);
        store->Barrier();
        for (int i = 0; i < 400; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Barrier();  // applied, but the backup written now is removed below
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // Stand in for an older backup: the one before the 400 writes.
  {
    auto older = SqliteStore::Open(dir_ / "older");
    older->SetInt("coins", 100);
    older->Barrier();
  }
  fs::copy_file(dir_ / "older" / "settings.db.bak", Backup(), fs::copy_options::overwrite_existing);
  fs::remove_all(dir_ / "older");
  Truncate(Main(), 0);
  log_.Clear();
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins", 0), 100);
  EXPECT_FALSE(store->HasKey("key399"));
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_EQ(WarningTexts()[0].find("replayed"), std::string::npos) << WarningTexts()[0];
}

// The redo log of another store (copied in with another player's files, say) whose numbers carry
// on from this store's: none of its writes may reach this store. It is set aside with one warning
// and the store goes on with what it held.
TEST_F(SqliteStoreTest, TheLogOfAnotherStoreIsSetAsideUnapplied) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    auto store = Open();
    store->SetInt("coins", 100);
  }
  test::StoreTestDir other;
  EXPECT_EXIT(
      {
        auto store = SqliteStore::Open(other.Path(), QuickOptions());
        store->SetInt("coins", 1);
        store->Barrier();
        store->SetInt("coins", 999);
        store->SetString("playerName", "someone else");
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const std::string foreignLog = test::ReadBytes(other / "settings.db-redo");
  ASSERT_FALSE(foreignLog.empty());
  test::WriteBytes(dir_ / "settings.db-redo", foreignLog);
  log_.Clear();

  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 100);
  EXPECT_FALSE(store->HasKey("playerName"));
  const auto aside = dir_.Entries("settings.db-redo.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(test::ReadBytes(dir_ / aside[0]) == foreignLog) << "kept as it was";
  ASSERT_EQ(WarningTexts().size(), 1u);
  EXPECT_NE(WarningTexts()[0].find("belongs to another store"), std::string::npos)
      << WarningTexts()[0];
  EXPECT_EQ(store->SetInt("coins", 101), std::nullopt);
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins", 0), 101);
  EXPECT_EQ(WarningTexts().size(), 1u);
}

// Stores made before stores had an identity hold 0 in its place: their own log, with writes a
// crash left in it, is theirs and is replayed without a word.
TEST_F(SqliteStoreTest, AStoreWithoutAnIdentityTakesItsOwnLogs) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        auto store = SqliteStore::Open(dir_.Path(), QuickOptions());
        store->SetInt("coins", 1);
        store->Barrier();
        RawDb(Main()).Exec("PRAGMA application_id = 0");
        WriteSample(*store);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  for (int open = 0; open < 2; ++open) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    ExpectSample(*store);
  }
  EXPECT_TRUE(WarningTexts().empty()) << WarningTexts().front();
}

// --- A disk that refuses writes -----------------------------------------------------------------

TEST_F(SqliteStoreTest, AFullDiskRefusesWritesToTheCallerAndTheListenerAndWarnsOnce) {
  test::FakeFileSystem disk;
  SqliteStoreOptions options = QuickOptions();
  options.fileSystem = &disk;
  auto store = SqliteStore::Open(dir_.Path(), options);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->SetInt("coins", 1), std::nullopt);
  std::vector<std::string> told;
  store->SetRefusalListener([&told](const std::string& why) { told.push_back(why); });

  disk.full = true;
  for (int i = 2; i <= 6; ++i) {
    const Error refused = store->SetInt("coins", i);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("No space left on device"), std::string::npos) << *refused;
  }
  EXPECT_EQ(store->GetInt("coins", 0), 1);
  EXPECT_EQ(told.size(), 5u);
  EXPECT_EQ(WarningTexts().size(), 1u) << "a run of refusals is one warning";
  EXPECT_EQ(store->SetFloat("vol", NAN), "a NaN float cannot be stored");
  EXPECT_EQ(told.size(), 5u) << "a value no store can hold is not the medium's refusal";

  disk.full = false;
  EXPECT_EQ(store->SetInt("coins", 10), std::nullopt);
  bool toldAgain = false;
  for (const auto& line : log_.Lines())
    toldAgain |= line.text.find("keeps writes again") != std::string::npos;
  EXPECT_TRUE(toldAgain);
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins", 0), 10);
}

// A real limit on file size: the redo log cannot be made, the database grows until it cannot,
// and exactly the writes acknowledged are found by the next run.
TEST_F(SqliteStoreTest, OnADiskThatFillsUpExactlyTheAcknowledgedWritesAreKept) {
  constexpr int kWrites = 1500;
  int results[2];
  ASSERT_EQ(pipe(results), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto store = SqliteStore::Open(dir_.Path(), QuickOptions());
    std::string kept(kWrites, '0');
    for (int i = 0; store && i < kWrites; ++i) {
      if (!store->SetString("key" + std::to_string(i), std::string(64, 'v'))) kept[i] = '1';
    }
    (void)!write(results[1], kept.data(), kept.size());
    store.reset();
    _exit(0);
  }
  close(results[1]);
  std::string kept;
  char buffer[512];
  for (ssize_t got; (got = read(results[0], buffer, sizeof buffer)) > 0;) kept.append(buffer, got);
  close(results[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(kept.size(), static_cast<size_t>(kWrites));
  const auto acknowledged = std::count(kept.begin(), kept.end(), '1');
  EXPECT_GT(acknowledged, 20);
  EXPECT_LT(acknowledged, kWrites) << "the limit was reached";
  auto store = Open();
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(store->HasKey("key" + std::to_string(i)), kept[i] == '1') << i;
  }
}

// --- A store that cannot be written
// ---------------------------------------------------------------

// What a directory holds, name by name, so that a test can tell that nothing was touched.
std::vector<std::pair<std::string, std::string>> Contents(const test::StoreTestDir& dir) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const std::string& name : dir.Entries())
    contents.emplace_back(name, test::ReadBytes(dir / name));
  return contents;
}

TEST_F(SqliteStoreTest, AReadOnlyMediumOpensTheStoreReadOnlyAndMovesNothing) {
  struct Case {
    const char* name;
    bool crash;
  };
  for (const Case& c : {Case{"after a clean quit", false}, Case{"after a crash", true}}) {
    SCOPED_TRACE(c.name);
    test::StoreTestDir dir;
    if (c.crash) {
      // coins in the WAL, medkits in the redo log only.
      CrashWithWritesInTheLog(
          dir.Path(), [](SqliteStore& store) { store.SetInt("coins", 7); },
          [](SqliteStore& store) { store.SetInt("medkits", 4); });
    } else {
      auto store = SqliteStore::Open(dir.Path());
      store->SetInt("coins", 7);
      store->SetInt("medkits", 4);
      store->Barrier();
    }
    const auto before = Contents(dir);
    log_.Clear();
    test::FakeFileSystem disk;
    disk.readOnly = true;
    SqliteStoreOptions options = QuickOptions();
    options.fileSystem = &disk;
    {
      auto store = SqliteStore::Open(dir.Path(), options);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("coins", 0), 7);
      EXPECT_EQ(store->GetInt("medkits", 3), 4);
      bool told = false;
      store->SetRefusalListener([&told](const std::string&) { told = true; });
      const Error refused = store->SetInt("coins", 8);
      ASSERT_TRUE(refused.has_value());
      EXPECT_NE(refused->find("read-only"), std::string::npos) << *refused;
      EXPECT_TRUE(told);
      EXPECT_EQ(store->GetInt("coins", 0), 7);
      store->Barrier();
    }
    EXPECT_TRUE(Contents(dir) == before) << "nothing is written, moved or removed";
    const auto warnings = WarningTexts();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be written (the file system is read-only); it is opened "
                               "read-only"),
              std::string::npos)
        << warnings[0];
  }
}

// Runs `body` in a child process that may not write what the test made: in a user namespace of
// its own, without the powers of the test's user over the test's files, and with `readOnlyDir`
// (when given) mounted read-only. The child's exit code is the number of failed checks.
// Returns false when the machine gives no such namespace.
bool RunWithoutWriteAccess(const fs::path& readOnlyDir, const std::function<int()>& body,
                           std::string& childOutput) {
  int output[2];
  if (pipe(output) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(output[0]);
    dup2(output[1], 2);
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const int flags = CLONE_NEWUSER | (readOnlyDir.empty() ? 0 : CLONE_NEWNS);
    if (unshare(flags) != 0) _exit(100);
    if (!readOnlyDir.empty()) {
      // A mount namespace needs its user mapped; the mapped user is the test's own, still without
      // powers over the files outside the namespace.
      auto put = [](const char* file, const std::string& text) {
        FILE* out = std::fopen(file, "w");
        if (out == nullptr) return false;
        const bool ok = std::fputs(text.c_str(), out) >= 0;
        return std::fclose(out) == 0 && ok;
      };
      if (!put("/proc/self/setgroups", "deny") ||
          !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
          mount(readOnlyDir.c_str(), readOnlyDir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, readOnlyDir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
              0) {
        _exit(100);
      }
    }
    _exit(body());
  }
  close(output[1]);
  char buffer[512];
  for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
    childOutput.append(buffer, static_cast<size_t>(got));
  }
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 100) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << childOutput;
  return true;
}

// The child's side of the two tests below: the store reads, refuses, warns once with `expected`
// in the warning, and writes nothing.
int ReadOnlyStoreChecks(const test::StoreTestDir& dir, const std::string& expected) {
  int failures = 0;
  auto check = [&failures](bool ok, const std::string& what) {
    if (!ok) {
      ++failures;
      std::fprintf(stderr, "failed: %s\n", what.c_str());
    }
  };
  LogCapture capture;
  const auto before = Contents(dir);
  {
    auto store = SqliteStore::Open(dir.Path(), QuickOptions());
    check(store != nullptr, "a store is opened");
    if (!store) return failures;
    check(store->GetInt("coins", 0) == 7, "the stored value reads back");
    check(store->SetInt("coins", 8).has_value(), "a write is refused");
    check(store->GetInt("coins", 0) == 7, "a refused write leaves the value");
    store->Barrier();
  }
  check(Contents(dir) == before, "nothing is written, moved or removed");
  std::vector<std::string> warnings;
  for (const auto& line : capture.Lines()) {
    if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  }
  check(warnings.size() == 1, "one warning");
  for (const auto& warning : warnings) {
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
    check(warning.find(expected) != std::string::npos, "the warning says " + expected);
  }
  return failures;
}

TEST_F(SqliteStoreTest, AStoreOnAReadOnlyFileSystemIsReadAndNothingIsMovedAside) {
  {
    auto store = Open();
    store->SetInt("coins", 7);
  }
  std::string output;
  if (!RunWithoutWriteAccess(
          dir_.Path(), [this] { return ReadOnlyStoreChecks(dir_, "the file system is read-only"); },
          output)) {
    GTEST_SKIP() << "no user and mount namespaces here";
  }
}

// SQLite opens a file it may not write read-only and gives its -wal and -shm the same mode, so
// that every later run fails to apply: such a store is never opened for writing.
TEST_F(SqliteStoreTest, AStoreFileWithoutWritePermissionIsReadAndItsModeReported) {
  {
    auto store = Open();
    store->SetInt("coins", 7);
  }
  fs::permissions(Main(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string output;
  if (!RunWithoutWriteAccess(
          fs::path(), [this] { return ReadOnlyStoreChecks(dir_, "has mode 0444"); }, output)) {
    GTEST_SKIP() << "no user namespaces here";
  }
  EXPECT_FALSE(fs::exists(dir_ / "settings.db-wal"));
  EXPECT_FALSE(fs::exists(dir_ / "settings.db-shm"));
}

}  // namespace
}  // namespace gw
