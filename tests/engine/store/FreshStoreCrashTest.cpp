#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// SQLite's own writes, counted: the process dies by SIGKILL just before write number `killAt`,
// as a crash between two system calls leaves the files. The store's redo log does not go
// through SQLite; this covers the database, its WAL and its backup.
long writes = 0;
long killAt = 0;
sqlite3_syscall_ptr realPwrite = nullptr;
sqlite3_syscall_ptr realPwrite64 = nullptr;
sqlite3_syscall_ptr realWrite = nullptr;

void CountWrite() {
  if (++writes == killAt) raise(SIGKILL);
}
ssize_t CountedPwrite(int fd, const void* data, size_t size, off_t at) {
  CountWrite();
  return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, data, size,
                                                                                    at);
}
ssize_t CountedPwrite64(int fd, const void* data, size_t size, off64_t at) {
  CountWrite();
  return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, data,
                                                                                        size, at);
}
ssize_t CountedWrite(int fd, const void* data, size_t size) {
  CountWrite();
  return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, data, size);
}

// Routes the write calls of SQLite's unix file layer (shared by all its variants) through the
// counter above; for the rest of the process, so only in a child.
void CountSqliteWrites(long killBefore) {
  writes = 0;
  killAt = killBefore;
  sqlite3_vfs* vfs = sqlite3_vfs_find("unix-excl");
  ASSERT_NE(vfs, nullptr);
  realPwrite = vfs->xGetSystemCall(vfs, "pwrite");
  realPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
  realWrite = vfs->xGetSystemCall(vfs, "write");
  if (realPwrite)
    vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&CountedPwrite));
  if (realPwrite64)
    vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&CountedPwrite64));
  if (realWrite)
    vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&CountedWrite));
}

// What a brand-new player's first start does: the store is made, takes the first write and a
// barrier (which writes the backup too), and the game quits.
void FirstStart(const fs::path& dir) {
  auto store = SqliteStore::Open(dir);
  if (!store) std::_Exit(3);
  store->SetInt("coins", 5);
  store->Barrier();
}

// Runs FirstStart in a child killed before SQLite's write number `killAt` (0: never); true when
// the kill came, false when the child ran to its end.
bool FirstStartKilledAt(const fs::path& dir, long killBefore) {
  pid_t child = fork();
  if (child == 0) {
    CountSqliteWrites(killBefore);
    FirstStart(dir);
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

// A crash at any moment of the first start of a brand-new store is no damage: the next start
// opens the store without a warning, moves nothing aside, keeps what was acknowledged, and
// leaves nothing behind of the interrupted start once it closes.
TEST(FreshStoreCrashTest, AKillAtAnyWriteOfABrandNewStoreLeavesNoDamageBehind) {
  long kill = 1;
  for (; kill < 400; ++kill) {
    SCOPED_TRACE("killed before SQLite's write " + std::to_string(kill));
    test::StoreTestDir dir;
    const bool killed = FirstStartKilledAt(dir.Path(), kill);
    LogCapture log;
    {
      auto store = SqliteStore::Open(dir.Path());
      ASSERT_NE(store, nullptr);
      const int coins = store->GetInt("coins", 0);
      EXPECT_TRUE(coins == 0 || coins == 5) << coins;
      if (!killed) {
        EXPECT_EQ(coins, 5);
      }
      store->SetInt("coins", 6);
    }
    std::vector<std::string> warnings;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const std::string& name : dir.Entries()) {
      EXPECT_TRUE(name == "settings.db" || name == "settings.db.bak") << name;
    }
    EXPECT_EQ(SqliteStore::Open(dir.Path())->GetInt("coins", 0), 6);
    if (!killed) break;
  }
  EXPECT_GT(kill, 3) << "a first start makes several writes";
  EXPECT_LT(kill, 400) << "the first start never ran to its end";
}

}  // namespace
}  // namespace gw
