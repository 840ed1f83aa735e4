/*
 * Runs one set of tests against both the in-memory and the SQLite settings store, so that game
 * code can use either through the SettingsStore interface. A maker type creates each store, and
 * the typed fixture builds a fresh maker, store and log capture for every test. The tests fix the
 * shared rules: values come back exactly, a read never creates or converts anything, and a
 * mismatched read or a refused write leaves the stored value alone and logs a warning.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

// The behaviour every settings store shares, run against each of them.

namespace gw {
namespace {

// A maker needs a default constructor, a kName for the test names and a Make() that returns the
// store. Adding a store to the contract takes such a type and an entry in StoreMakers.
struct MemoryStoreMaker {
  static constexpr const char* kName = "Memory";
  std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteStoreMaker {
  static constexpr const char* kName = "Sqlite";
  // The directory belongs to the maker, so it lasts as long as the fixture that holds the maker
  // and outlives the open store.
  test::StoreTestDir dir;
  std::unique_ptr<SettingsStore> Make() { return SqliteStore::Open(dir.Path()); }
};

template <typename Maker>
class SettingsStoreContract : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can dereference store_
  // without a check.
  void SetUp() override { ASSERT_NE(store_, nullptr); }

  size_t Warnings() const {
    size_t count = 0;
    // The comparison adds 1 for a warning and 0 for any other line.
    for (const auto& line : log_.Lines()) count += line.level == LogLevel::Warning;
    return count;
  }

  // The order of these members matters: store_ is built from maker_, and members are destroyed in
  // reverse, so the store closes before the maker and its directory go. log_ comes last and is set
  // up only once the store is open.
  Maker maker_;
  std::unique_ptr<SettingsStore> store_ = maker_.Make();
  LogCapture log_;
};

struct MakerNames {
  template <typename Maker>
  static std::string GetName(int) {
    // Puts the store's name in the test name instead of the bare index that GoogleTest would use.
    return Maker::kName;
  }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreMakers, MakerNames);

TYPED_TEST(SettingsStoreContract, AbsentKeyGivesTheDefaultOfEachTypeWithoutWarning) {
  // The fixture's base depends on the type parameter, so its members must be reached through
  // this-> in every typed test.
  auto& store = *this->store_;
  EXPECT_EQ(store.GetInt("medkits", 3), 3);
  EXPECT_EQ(store.GetFloat("sensitivity", 3.0f), 3.0f);
  EXPECT_EQ(store.GetString("playerName", "No Name"), "No Name");
  EXPECT_FALSE(store.HasKey("medkits"));
  EXPECT_EQ(store.TypeOf("medkits"), std::nullopt);
  EXPECT_EQ(this->Warnings(), 0u);
}

TYPED_TEST(SettingsStoreContract, ReadingAnAbsentKeyDoesNotCreateIt) {
  auto& store = *this->store_;
  // The results are dropped on purpose; what matters is that the reads leave no key behind.
  store.GetInt("coins", 0);
  store.GetString("playerName", "No Name");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("playerName"));
}

TYPED_TEST(SettingsStoreContract, IntsRoundTripIncludingTheExtremes) {
  auto& store = *this->store_;
  const std::vector<int32_t> values = {
      0, 1, -1, 15, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
  // Everything is written before anything is read, so a write that disturbed another key would
  // show as well.
  for (size_t i = 0; i < values.size(); ++i) store.SetInt("int" + std::to_string(i), values[i]);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string key = "int" + std::to_string(i);
    // The default is none of the written values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(store.GetInt(key, 12345), values[i]) << key;
    EXPECT_EQ(store.TypeOf(key), StoredType::Int) << key;
  }
}

TYPED_TEST(SettingsStoreContract, FloatsRoundTripBitForBit) {
  auto& store = *this->store_;
  using Limits = std::numeric_limits<float>;
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     3.0f,
                                     0.1f,
                                     -2.5f,
                                     Limits::min(),
                                     Limits::denorm_min(),
                                     Limits::max(),
                                     Limits::lowest(),
                                     Limits::infinity(),
                                     -Limits::infinity()};
  for (size_t i = 0; i < values.size(); ++i) store.SetFloat("float" + std::to_string(i), values[i]);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string key = "float" + std::to_string(i);
    // Compared as bits because 0.0f == -0.0f is true, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 42.0f)),
              std::bit_cast<uint32_t>(values[i]))
        << key << " written as " << values[i];
    EXPECT_EQ(store.TypeOf(key), StoredType::Float) << key;
  }
}

TYPED_TEST(SettingsStoreContract, TextsRoundTripExactly) {
  auto& store = *this->store_;
  // The quotes and the SQL would upset a statement pasted together from strings. The text with a
  // zero byte is built with its length, 6 + 1 + 5 = 12, because a plain C string would end at the
  // zero.
  const std::vector<std::string> values = {
      "",
      "No Name",
      "it's a \"quoted\" name",
      "x'); DROP TABLE settings; --",
      "Zo\xC3\xAB \xF0\x9F\xA7\x9F \xE6\x97\xA5\xE6\x9C\xAC",  // Latin, emoji and CJK in UTF-8
      std::string("before\0after", 12),
      std::string(100000, 'z'),
  };
  for (size_t i = 0; i < values.size(); ++i) store.SetString("text" + std::to_string(i), values[i]);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string key = "text" + std::to_string(i);
    EXPECT_EQ(store.GetString(key, "default"), values[i]) << key;
    EXPECT_EQ(store.TypeOf(key), StoredType::Text) << key;
  }
}

TYPED_TEST(SettingsStoreContract, KeysAreComparedExactly) {
  auto& store = *this->store_;
  // Near twins that differ in case or by a trailing space, the empty key, quotes and non-ASCII
  // text are all separate, valid keys.
  const std::vector<std::string> keys = {"coins",
                                         "Coins",
                                         "coins ",
                                         "",
                                         "it's \"odd\"",
                                         "Map1singleBombModecreture",
                                         "\xE6\x97\xA5\xE6\x9C\xAC"};
  // Each key gets its own number, "coins" 100 and "Coins" 101, so if two keys were taken as one,
  // the earlier would read back the later one's number.
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int32_t>(i) + 100);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int32_t>(i) + 100)
        << "key '" << keys[i] << "'";
  }
  EXPECT_FALSE(store.HasKey("COINS"));
}

TYPED_TEST(SettingsStoreContract, AWriteReplacesTheValue) {
  auto& store = *this->store_;
  store.SetInt("coins", 10);
  store.SetInt("coins", 1010);
  store.SetString("playerName", "Ann");
  store.SetString("playerName", "Bea");
  store.SetFloat("vol", 0.5f);
  store.SetFloat("vol", 0.25f);
  EXPECT_EQ(store.GetInt("coins", 0), 1010);
  EXPECT_EQ(store.GetString("playerName", "No Name"), "Bea");
  EXPECT_EQ(store.GetFloat("vol", 1.0f), 0.25f);
}

TYPED_TEST(SettingsStoreContract, ReadModifyWriteStartsFromTheDefault) {
  auto& store = *this->store_;
  // The first line finds no key, starts from 3 and stores 4; the second reads that 4, ignores the
  // default and stores 5.
  store.SetInt("medkits", store.GetInt("medkits", 3) + 1);
  store.SetInt("medkits", store.GetInt("medkits", 3) + 1);
  EXPECT_EQ(store.GetInt("medkits", 3), 5);
}

TYPED_TEST(SettingsStoreContract, AWriteOfAnotherTypeReplacesTheType) {
  auto& store = *this->store_;
  store.SetInt("mixed", 1);
  store.SetString("mixed", "one");
  EXPECT_EQ(store.TypeOf("mixed"), StoredType::Text);
  EXPECT_EQ(store.GetString("mixed", ""), "one");
  // The old int is gone and the text is not converted, so an int read gives its own default.
  EXPECT_EQ(store.GetInt("mixed", 7), 7);
}

// Each stored type read as each other type.
struct Mismatch {
  StoredType stored;
  StoredType read;
  const char* warning;
};

// Three stored types with two wrong reads each make six cases. The warnings are compared in full,
// so a change to the stores' wording must be made here too.
const Mismatch kMismatches[] = {
    {StoredType::Int, StoredType::Float,
     "Settings key \"probe\" is stored as int but was read as float; returning the default"},
    {StoredType::Int, StoredType::Text,
     "Settings key \"probe\" is stored as int but was read as text; returning the default"},
    {StoredType::Float, StoredType::Int,
     "Settings key \"probe\" is stored as float but was read as int; returning the default"},
    {StoredType::Float, StoredType::Text,
     "Settings key \"probe\" is stored as float but was read as text; returning the default"},
    {StoredType::Text, StoredType::Int,
     "Settings key \"probe\" is stored as text but was read as int; returning the default"},
    {StoredType::Text, StoredType::Float,
     "Settings key \"probe\" is stored as text but was read as float; returning the default"},
};

TYPED_TEST(SettingsStoreContract, AMismatchedReadGivesTheDefaultWarnsAndChangesNothing) {
  for (const Mismatch& mismatch : kMismatches) {
    SCOPED_TRACE(mismatch.warning);
    auto& store = *this->store_;
    // The rounds share one store and one key, so later rounds also rely on a write replacing the
    // type left by the round before.
    switch (mismatch.stored) {
      case StoredType::Int:
        store.SetInt("probe", 77);
        break;
      case StoredType::Float:
        store.SetFloat("probe", 7.5f);
        break;
      case StoredType::Text:
        store.SetString("probe", "seven");
        break;
    }
    // Drops whatever was logged so far, so that the count below covers just the mismatched read.
    this->log_.Clear();

    // The defaults differ from what a conversion would give: 77 read as a float must come back as
    // -3.5, not 77.
    switch (mismatch.read) {
      case StoredType::Int:
        EXPECT_EQ(store.GetInt("probe", -3), -3);
        break;
      case StoredType::Float:
        EXPECT_EQ(store.GetFloat("probe", -3.5f), -3.5f);
        break;
      case StoredType::Text:
        EXPECT_EQ(store.GetString("probe", "dflt"), "dflt");
        break;
    }
    // Asserted rather than expected, since the next lines index the first log line.
    ASSERT_EQ(this->log_.Lines().size(), 1u);
    EXPECT_EQ(this->log_.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(this->log_.Lines()[0].text, mismatch.warning);

    // Reading with the right type shows that the mismatched read neither converted nor removed the
    // value. The defaults differ from the stored values, so a lost key would fail here.
    EXPECT_EQ(store.TypeOf("probe"), mismatch.stored);
    switch (mismatch.stored) {
      case StoredType::Int:
        EXPECT_EQ(store.GetInt("probe", 0), 77);
        break;
      case StoredType::Float:
        EXPECT_EQ(store.GetFloat("probe", 0.0f), 7.5f);
        break;
      case StoredType::Text:
        EXPECT_EQ(store.GetString("probe", ""), "seven");
        break;
    }
  }
}

TYPED_TEST(SettingsStoreContract, HasKeyAndTypeOfFollowTheWrites) {
  auto& store = *this->store_;
  // Zero and the empty text count as stored values: presence must not be judged by what the value
  // is.
  store.SetInt("coins", 0);
  store.SetFloat("vol", 1.0f);
  store.SetString("playerName", "");
  EXPECT_TRUE(store.HasKey("coins"));
  EXPECT_TRUE(store.HasKey("vol"));
  EXPECT_TRUE(store.HasKey("playerName"));
  EXPECT_EQ(store.TypeOf("coins"), StoredType::Int);
  EXPECT_EQ(store.TypeOf("vol"), StoredType::Float);
  EXPECT_EQ(store.TypeOf("playerName"), StoredType::Text);
  EXPECT_FALSE(store.HasKey("medkits"));
}

TYPED_TEST(SettingsStoreContract, ANaNFloatIsRefusedAndTheKeyKeepsItsValue) {
  auto& store = *this->store_;
  store.SetFloat("vol", 0.75f);
  // One refusal hits a key that has a value and one a key that does not exist: the first keeps
  // 0.75, the second is not created, and each logs a warning.
  store.SetFloat("vol", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("sensitivity", std::nanf(""));
  EXPECT_EQ(store.GetFloat("vol", 1.0f), 0.75f);
  EXPECT_FALSE(store.HasKey("sensitivity"));
  EXPECT_TRUE(
      this->log_.Contains("Settings key \"vol\" was not written: a NaN float cannot be stored"));
  EXPECT_EQ(this->Warnings(), 2u);
}

TYPED_TEST(SettingsStoreContract, BarrierKeepsEveryValue) {
  auto& store = *this->store_;
  store.SetInt("coins", 5);
  store.Barrier();
  // Writing again after a barrier shows that the store stays usable and that the second barrier
  // keeps the newer value.
  store.SetInt("coins", 6);
  store.Barrier();
  EXPECT_EQ(store.GetInt("coins", 0), 6);
  EXPECT_EQ(this->Warnings(), 0u);
}

// A reader that keeps a value reads it again only when the revision moved: every kept write of
// any type must move it, and what changes nothing (a read, a refused write) may leave it.
TYPED_TEST(SettingsStoreContract, TheRevisionMovesWithEveryKeptWrite) {
  auto& store = *this->store_;
  uint64_t seen = store.Revision();
  // Compares with the revision seen at the last call and then remembers the current one, so each
  // call answers for what happened since the one before.
  auto moved = [&] {
    uint64_t now = store.Revision();
    bool changed = now != seen;
    seen = now;
    return changed;
  };
  store.SetInt("colorBlindTints", 1);
  EXPECT_TRUE(moved()) << "a new key";
  store.SetInt("colorBlindTints", 0);
  EXPECT_TRUE(moved()) << "a new value";
  store.SetFloat("vol", 0.5f);
  EXPECT_TRUE(moved()) << "a float";
  store.SetString("playerName", "Ann");
  EXPECT_TRUE(moved()) << "a text";
  store.GetInt("colorBlindTints", 0);
  // The read and the refused write share the single check below, as neither may move the revision.
  store.SetFloat("vol", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(moved()) << "a read and a refused write";
  EXPECT_EQ(store.GetFloat("vol", 1), 0.5f);
}

}  // namespace
}  // namespace gw
