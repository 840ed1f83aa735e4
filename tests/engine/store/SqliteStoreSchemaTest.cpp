/*
 * Pins down which rows the settings table accepts and what the loader does with rows that break
 * its rules. The fixture gives each test its own in-memory database holding just that table, and
 * the tests write through raw bound inserts, so the table's own constraints are what answers.
 * Loading into a StoreMirror then shows what was really stored. The last test switches the
 * constraints off first, so that bad rows get in and the loader has to report them.
 */
#include "engine/store/SqliteStoreSchema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <variant>

#include "engine/store/SqliteHandles.h"

namespace gw {
namespace {

class SqliteStoreSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    opened_ = OpenSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(opened_.connection) << opened_.error;
    ASSERT_EQ(CreateSettingsTable(Db()), std::nullopt);
  }

  sqlite3* Db() { return opened_.connection.get(); }

  using Value = std::variant<sqlite3_int64, double, std::string>;

  // Inserts one row the way an outside writer might, with bound parameters.
  int Insert(const std::string& key, const std::string& type, const Value& value) {
    SqliteStatement insert = PrepareSqlite(Db(), "INSERT INTO settings VALUES (?1, ?2, ?3)");
    // Length -1 makes SQLite read up to the terminating NUL, and SQLITE_TRANSIENT makes it take
    // its own copy of the bytes.
    sqlite3_bind_text(insert.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, type.c_str(), -1, SQLITE_TRANSIENT);
    // Each alternative goes in through the bind call of its own storage class, so 12.0 arrives as
    // a real and "12" as text, and the table can tell them from the integer 12.
    if (auto* number = std::get_if<sqlite3_int64>(&value)) {
      sqlite3_bind_int64(insert.get(), 3, *number);
    } else if (auto* real = std::get_if<double>(&value)) {
      sqlite3_bind_double(insert.get(), 3, *real);
    } else {
      sqlite3_bind_text(insert.get(), 3, std::get<std::string>(value).c_str(), -1,
                        SQLITE_TRANSIENT);
    }
    return sqlite3_step(insert.get());
  }

  SqliteOpenResult opened_;
};

TEST_F(SqliteStoreSchemaTest, TheTableTakesRowsWhoseValueMatchesTheirType) {
  EXPECT_EQ(Insert("coins", "int", sqlite3_int64{2147483647}), SQLITE_DONE);
  EXPECT_EQ(Insert("debt", "int", sqlite3_int64{-2147483648LL}), SQLITE_DONE);
  EXPECT_EQ(Insert("vol", "float", 0.5), SQLITE_DONE);
  EXPECT_EQ(Insert("playerName", "text", std::string("No Name")), SQLITE_DONE);
  StoreMirror mirror;
  EXPECT_EQ(LoadSettings(Db(), mirror), std::nullopt);
  EXPECT_EQ(mirror.Size(), 4u);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(mirror.GetInt("debt", 0), -2147483647 - 1);
}

TEST_F(SqliteStoreSchemaTest, TheTableRefusesRowsWhoseValueDoesNotMatchTheirType) {
  struct Row {
    const char* why;
    std::string type;
    Value value;
  };
  const Row rows[] = {
      {"text for an int", "int", std::string("12")},
      {"real for an int", "int", 12.0},
      {"int above 32 bits", "int", sqlite3_int64{2147483648LL}},
      {"int below 32 bits", "int", sqlite3_int64{-2147483649LL}},
      {"int for a float", "float", sqlite3_int64{1}},
      {"text for a float", "float", std::string("0.5")},
      {"int for a text", "text", sqlite3_int64{5}},
      {"unknown type", "bool", sqlite3_int64{1}},
  };
  for (const Row& row : rows) {
    // SQLITE_CONSTRAINT_CHECK is an extended code: sqlite3_step returns it only on a connection
    // with extended result codes on, and plain SQLITE_CONSTRAINT otherwise.
    EXPECT_EQ(Insert("key", row.type, row.value), SQLITE_CONSTRAINT_CHECK) << row.why;
  }
  StoreMirror mirror;
  EXPECT_EQ(LoadSettings(Db(), mirror), std::nullopt);
  EXPECT_EQ(mirror.Size(), 0u);
}

TEST_F(SqliteStoreSchemaTest, TheSchemaCheckKnowsTheTableAndNothingElse) {
  // Starts as the opposite of the expected answer, so the check below passes only if CheckSchema
  // sets it.
  bool isEmpty = true;
  EXPECT_EQ(CheckSchema(Db(), isEmpty), std::nullopt);
  EXPECT_FALSE(isEmpty);
  ASSERT_EQ(ExecSqlite(Db(), "CREATE TABLE extra (x)"), SQLITE_OK);
  EXPECT_EQ(CheckSchema(Db(), isEmpty), "the schema is not the settings table");

  // Each plain ":memory:" open makes a separate database, so this one has no tables although the
  // fixture's has two by now.
  SqliteOpenResult blank = OpenSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  EXPECT_EQ(CheckSchema(blank.connection.get(), isEmpty), std::nullopt);
  EXPECT_TRUE(isEmpty);
}

// Rows that a writer ignoring the constraints could leave; the loader is the last line.
TEST_F(SqliteStoreSchemaTest, LoadingReportsARowThatSlippedPastTheConstraints) {
  struct Row {
    std::string type;
    Value value;
    const char* problem;
  };
  const Row rows[] = {
      {"int", std::string("lots"),
       "the row of key \"k\" has type \"int\" but holds a value of class text"},
      {"int", sqlite3_int64{1} << 40, "the row of key \"k\" holds 1099511627776, outside 32 bits"},
      {"float", 1e300, "the row of key \"k\" holds 1e+300, outside the float range"},
      {"bool", sqlite3_int64{1},
       "the row of key \"k\" has type \"bool\" but holds a value of class integer"},
  };
  for (const Row& row : rows) {
    // Has to precede the insert, which would otherwise fail with a constraint error and leave the
    // loader nothing to report.
    ASSERT_EQ(ExecSqlite(Db(), "PRAGMA ignore_check_constraints = ON"), SQLITE_OK);
    // Clears the previous case's row, so "k" is free again and the loader can only complain about
    // the current one.
    ASSERT_EQ(ExecSqlite(Db(), "DELETE FROM settings"), SQLITE_OK);
    ASSERT_EQ(Insert("k", row.type, row.value), SQLITE_DONE) << row.problem;
    EXPECT_EQ(CheckIntegrity(Db()), std::nullopt) << "constraints off, the structure is sound";
    StoreMirror mirror;
    EXPECT_EQ(LoadSettings(Db(), mirror), row.problem);
  }
}

}  // namespace
}  // namespace gw
