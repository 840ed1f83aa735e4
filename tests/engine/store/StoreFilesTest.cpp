/*
 * Checks on real files how the store's paths are formed, how a main file and its log files are
 * moved aside, and how a copy replaces a target. The fixture gives each test a fresh directory;
 * tests that touch files write short marker strings, call one function and read back the bytes or
 * the directory listing. The markers identify which file ended up where, so none of them has to be
 * a valid database.
 */
#include "engine/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/store/StoreTestDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class StoreFilesTest : public ::testing::Test {
 protected:
  test::StoreTestDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path db_ = dir_ / "settings.db";
};

TEST_F(StoreFilesTest, NamesTheStoreAndItsBackupInTheDataDirectory) {
  StoreFiles files(dir_.Path());
  EXPECT_EQ(files.main, dir_ / "settings.db");
  EXPECT_EQ(files.backup, dir_ / "settings.db.bak");
  EXPECT_EQ(WalFileOf(files.main), dir_ / "settings.db-wal");
  EXPECT_EQ(ShmFileOf(files.main), dir_ / "settings.db-shm");
}

TEST_F(StoreFilesTest, MoveAsideTakesTheLogFilesAlongUnderOneName) {
  test::WriteBytes(db_, "main");
  test::WriteBytes(dir_ / "settings.db-wal", "wal");
  test::WriteBytes(dir_ / "settings.db-shm", "shm");
  std::string error;
  auto moves = MoveAside(db_, error);
  ASSERT_TRUE(moves) << error;
  ASSERT_EQ(moves->size(), 3u);
  // The main file's move is expected first, and the log files' new names are derived from its
  // target, so main and logs still belong together after the move.
  const fs::path target = (*moves)[0].to;
  EXPECT_EQ(target.filename().string().rfind("settings.db.corrupt-", 0), 0u);
  EXPECT_EQ(test::ReadBytes(target), "main");
  EXPECT_EQ(test::ReadBytes(WalFileOf(target)), "wal");
  EXPECT_EQ(test::ReadBytes(ShmFileOf(target)), "shm");
  // The new names also start with "settings.db", so three moved files give 3 entries, while copies
  // left behind would give 6.
  EXPECT_EQ(dir_.Entries("settings.db").size(), 3u) << "nothing is left under the old names";
  EXPECT_EQ(DescribeMoves(*moves), Quoted(db_) + " to " + Quoted(target) + ", " +
                                       Quoted(WalFileOf(db_)) + " to " + Quoted(WalFileOf(target)) +
                                       ", " + Quoted(ShmFileOf(db_)) + " to " +
                                       Quoted(ShmFileOf(target)));
}

TEST_F(StoreFilesTest, MoveAsideNeverOverwritesAnEarlierCorruptFile) {
  std::vector<fs::path> targets;
  for (int i = 0; i < 3; ++i) {
    test::WriteBytes(db_, "generation " + std::to_string(i));
    std::string error;
    auto moves = MoveAside(db_, error);
    ASSERT_TRUE(moves) << error;
    ASSERT_EQ(moves->size(), 1u) << "absent log files are not invented";
    targets.push_back((*moves)[0].to);
  }
  // Read back only after all the moves: had round 2 reused round 1's name, targets[1] would now
  // hold "generation 2".
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(test::ReadBytes(targets[i]), "generation " + std::to_string(i)) << targets[i];
  }
}

TEST_F(StoreFilesTest, MoveAsideOfOnlyLogFilesMovesThem) {
  test::WriteBytes(dir_ / "settings.db-wal", "orphan");
  std::string error;
  auto moves = MoveAside(db_, error);
  ASSERT_TRUE(moves) << error;
  // A missing main file is no failure, and the first move is then a log file's, so entry 0 is not
  // always the main file.
  ASSERT_EQ(moves->size(), 1u);
  EXPECT_EQ((*moves)[0].from, WalFileOf(db_));
  EXPECT_FALSE(fs::exists(WalFileOf(db_)));
}

TEST_F(StoreFilesTest, CopyIntoPlaceReplacesTheTargetAndLeavesNoTemporary) {
  test::WriteBytes(dir_ / "source", "new contents");
  test::WriteBytes(db_, "old");
  std::string error;
  ASSERT_TRUE(CopyIntoPlace(dir_ / "source", db_, error)) << error;
  EXPECT_EQ(test::ReadBytes(db_), "new contents");
  EXPECT_EQ(test::ReadBytes(dir_ / "source"), "new contents");
  // Lists without a prefix, so a leftover temporary under any name would fail the comparison.
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"settings.db", "source"}));
}

TEST_F(StoreFilesTest, CopyIntoPlaceOfAMissingSourceFailsAndKeepsTheTarget) {
  test::WriteBytes(db_, "old");
  std::string error;
  EXPECT_FALSE(CopyIntoPlace(dir_ / "absent", db_, error));
  EXPECT_NE(error.find("could not copy"), std::string::npos) << error;
  EXPECT_EQ(test::ReadBytes(db_), "old");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"settings.db"});
}

}  // namespace
}  // namespace gw
