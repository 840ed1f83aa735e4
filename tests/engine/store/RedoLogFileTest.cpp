/*
 * Checks the redo log's file: a header page followed by a ring of records that overwrites its
 * oldest ones as it goes round. AppendRecords fills a log with records whose content follows from
 * their sequence number, so ExpectChain can rebuild what must be read back without keeping copies.
 * The tests then reopen the file, often after changing its bytes, and check which records
 * FindChain still returns. A log is closed before its file is read or altered from outside.
 */
#include "engine/store/RedoLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/store/StoreTestDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Small enough that 2000 records go round the ring more than ten times.
constexpr size_t kCapacity = 3 * RedoLogFile::kPageSize;

// Appends records numbered 1..count of varying sizes and remembers where each one starts.
struct Written {
  // Positions keep counting up over the laps; the place within the ring is the position modulo the
  // capacity.
  std::vector<uint64_t> starts;  // by sequence - 1
  uint64_t end = 0;
};

// Key lengths vary with the number, so records start at uneven places: 40 gives "key40" and three
// more k's, as 40 % 37 is 3.
std::string KeyOf(uint32_t sequence) {
  return "key" + std::to_string(sequence) + std::string(sequence % 37, 'k');
}
// The type cycles with the number: 1 is an int, 2 is the float 0.5, 3 is the text "vvv", and 300
// is an empty text.
StoredValue ValueOf(uint32_t sequence) {
  if (sequence % 3 == 0) return std::string(sequence % 300, 'v');
  if (sequence % 3 == 1) return static_cast<int32_t>(sequence);
  return static_cast<float>(sequence) / 4;
}

Written AppendRecords(RedoLogFile& log, uint32_t count) {
  Written written;
  for (uint32_t sequence = 1; sequence <= count; ++sequence) {
    const std::string key = KeyOf(sequence);
    const StoredValue value = ValueOf(sequence);
    const size_t span = RedoRecordSpan(key, value);
    // Asked of the log with the same end and span as the append below, so the start is the one the
    // log chooses and not assumed to equal the previous end.
    written.starts.push_back(log.PlaceOf(written.end, span));
    std::string error;
    auto after = log.Append(
        written.end, span,
        [&](char* out) { EncodeRedoRecord(log.Id(), sequence, key, value, out); }, error);
    EXPECT_TRUE(after.has_value()) << error;
    written.end = *after;
  }
  return written;
}

// The oldest record that no later one has overwritten.
uint32_t OldestWhole(const Written& written, size_t capacity) {
  // Walks back from the newest record while the one before it, at starts[sequence - 2], begins at
  // most one capacity before the end. With starts 600, 700 and 850, end 1000 and capacity 300,
  // record 2 is whole (1000 - 700 = 300) and record 1 is not (400), so the result is 2.
  uint32_t sequence = static_cast<uint32_t>(written.starts.size());
  while (sequence > 1 && written.end - written.starts[sequence - 2] <= capacity) --sequence;
  return sequence;
}

void ExpectChain(const RedoLogFile::Chain& chain, uint32_t first, uint32_t last) {
  // The size is asserted first because the loop indexes the records without a check.
  ASSERT_EQ(chain.records.size(), last - first + 1);
  for (uint32_t sequence = first; sequence <= last; ++sequence) {
    const RedoRecord& record = chain.records[sequence - first];
    EXPECT_EQ(record.sequence, sequence);
    EXPECT_EQ(record.key, KeyOf(sequence));
    EXPECT_EQ(record.value, ValueOf(sequence));
  }
}

class RedoLogFileTest : public ::testing::Test {
 protected:
  fs::path Path() const { return dir_ / "settings.db-redo"; }
  std::unique_ptr<RedoLogFile> OpenLog(size_t capacity = kCapacity) {
    RedoLogFile::OpenResult opened = RedoLogFile::Open(Path(), capacity, FileSystem::Native());
    EXPECT_NE(opened.log, nullptr) << opened.problem;
    return std::move(opened.log);
  }
  test::StoreTestDir dir_;
};

// The size asked for is rounded up to whole pages and to a minimum, and counts only for a new
// file. Each log here is a temporary that closes at the end of its statement, before the file is
// opened again or removed.
TEST_F(RedoLogFileTest, ANewLogHasWholePagesOfRoomAndKeepsItsOwnSizeWhenReopened) {
  EXPECT_EQ(OpenLog(kCapacity - 100)->Capacity(), kCapacity);
  EXPECT_EQ(fs::file_size(Path()), RedoLogFile::kPageSize + kCapacity);
  EXPECT_EQ(OpenLog(10 * kCapacity)->Capacity(), kCapacity);
  fs::remove(Path());
  EXPECT_EQ(OpenLog(1)->Capacity(), RedoLogFile::kMinCapacity);
}

// After many laps, the records still whole in the ring read back as one chain from the oldest,
// both from the log in use and from its file reopened, as after a crash.
TEST_F(RedoLogFileTest, TheChainOfWholeRecordsReadsBackAfterManyLaps) {
  // One record, a few, and enough to overwrite the early ones many times.
  for (uint32_t count : {1u, 40u, 2000u}) {
    SCOPED_TRACE(count);
    fs::remove(Path());
    auto log = OpenLog();
    const Written written = AppendRecords(*log, count);
    const uint32_t oldest = OldestWhole(written, log->Capacity());
    if (count == 2000) {
      EXPECT_GT(written.end, 10 * kCapacity) << "the ring went round";
    }

    const RedoLogFile::Chain chain = log->FindChain(oldest);
    ExpectChain(chain, oldest, count);
    // Compared modulo the capacity, since the position found from the ring's bytes may differ from
    // the writer's by whole laps; the length below must match exactly.
    EXPECT_EQ(chain.begin % kCapacity, written.starts[oldest - 1] % kCapacity);
    EXPECT_EQ(chain.end - chain.begin, written.end - written.starts[oldest - 1]);
    EXPECT_TRUE(log->FindChain(count + 1).records.empty());
    if (oldest > 1) {
      EXPECT_TRUE(log->FindChain(oldest - 1).records.empty()) << "overwritten";
    }

    log.reset();
    ExpectChain(OpenLog()->FindChain(oldest), oldest, count);
  }
}

// The sound records after the damaged one are what tells a broken chain from one a crash cut.
TEST_F(RedoLogFileTest, TheChainEndsAtADamagedRecordWithSoundRecordsAfterIt) {
  auto log = OpenLog();
  const Written written = AppendRecords(*log, 20);
  EXPECT_FALSE(log->HoldsRecordAfter(20));
  EXPECT_TRUE(log->HoldsRecordAfter(19));
  log.reset();
  {
    std::string bytes = test::ReadBytes(Path());
    // starts[11] is record 12. Skipping the header page and the record's own header lands on the
    // first byte of its key. The position needs no modulo only because 20 records stay within the
    // first lap.
    bytes[RedoLogFile::kPageSize + written.starts[11] + kRedoRecordHeaderSize] ^= 1;
    test::WriteBytes(Path(), bytes);
  }
  auto reopened = OpenLog();
  // The chain may start at a later record than the first; it stops at 11, just before the damage.
  ExpectChain(reopened->FindChain(3), 3, 11);
  EXPECT_TRUE(reopened->HoldsRecordAfter(11));
  EXPECT_FALSE(reopened->HoldsRecordAfter(20));
}

// A file that lost or gained bytes at its end still holds its records where they were; the log
// reads them and says that the file is damaged.
TEST_F(RedoLogFileTest, ALogCutShortOrGrownKeepsItsSoundRecords) {
  OpenLog().reset();
  const std::string empty = test::ReadBytes(Path());
  fs::remove(Path());
  auto log = OpenLog();
  AppendRecords(*log, 20);
  log.reset();
  const std::string good = test::ReadBytes(Path());
  struct Change {
    const char* name;
    std::string bytes;
  };
  const std::vector<Change> changes = {
      {"one byte short", good.substr(0, good.size() - 1)},
      {"one byte long", good + std::string(1, '\0')},
      {"a page long", good + std::string(RedoLogFile::kPageSize, '\x7f')},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    test::WriteBytes(Path(), change.bytes);
    RedoLogFile::OpenResult opened = RedoLogFile::Open(Path(), kCapacity, FileSystem::Native());
    ASSERT_NE(opened.log, nullptr) << opened.problem;
    // A damaged length is reported beside a usable log, unlike the unsound files further down,
    // which give no log at all.
    EXPECT_NE(opened.damage.find("is not the"), std::string::npos) << opened.damage;
    ExpectChain(opened.log->FindChain(1), 1, 20);
  }
  test::WriteBytes(Path(), empty);
  EXPECT_TRUE(RedoLogFile::Open(Path(), kCapacity, FileSystem::Native()).damage.empty());
}

// A new log gets a new id: records that an earlier log left in the same bytes do not count.
TEST_F(RedoLogFileTest, RecordsOfAnEarlierLogDoNotCount) {
  auto log = OpenLog();
  AppendRecords(*log, 20);
  log.reset();
  const std::string earlier = test::ReadBytes(Path());
  fs::remove(Path());
  OpenLog().reset();
  std::string bytes = test::ReadBytes(Path());
  // Joins the new log's header page to the earlier log's ring, so the records are intact and only
  // their id is wrong.
  bytes.replace(RedoLogFile::kPageSize, std::string::npos, earlier.substr(RedoLogFile::kPageSize));
  test::WriteBytes(Path(), bytes);
  EXPECT_TRUE(OpenLog()->FindChain(1).records.empty());
}

TEST_F(RedoLogFileTest, AFileThatIsNotALogIsUnsound) {
  OpenLog().reset();
  const std::string good = test::ReadBytes(Path());
  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string otherCapacity = good;
  // A single flipped bit in the header page is enough to make the file unsound.
  otherCapacity[13] ^= 1;
  const std::vector<Damage> damages = {
      {"garbage", std::string(good.size(), '\x7f')},
      {"empty", ""},
      {"shorter than a page", good.substr(0, 100)},
      {"header changed", otherCapacity},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    test::WriteBytes(Path(), damage.bytes);
    RedoLogFile::OpenResult opened = RedoLogFile::Open(Path(), kCapacity, FileSystem::Native());
    EXPECT_EQ(opened.log, nullptr);
    EXPECT_TRUE(opened.unsound);
    EXPECT_FALSE(opened.problem.empty());
  }
}

}  // namespace
}  // namespace gw
