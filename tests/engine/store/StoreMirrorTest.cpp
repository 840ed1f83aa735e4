#include "engine/store/StoreMirror.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace gw {
namespace {

// The mirror keeps every key's bytes and texts in one buffer and moves a text that outgrows its
// place: thousands of keys, texts that grow and shrink and keys that change type must all read
// back exactly what was last put, across the growth of the table and the packing of the buffer.
TEST(StoreMirrorTest, EveryKeyReadsItsLastValueThroughGrowthRewritesAndPacking) {
  StoreMirror mirror;
  std::map<std::string, StoredValue> expected;
  std::mt19937 random(16);
  for (int round = 0; round < 60000; ++round) {
    // Keys share long prefixes, so a probe that compared lengths or hashes alone would mix them.
    const std::string key = "Level" + std::to_string(random() % 3000) + "singleNormalModezombie";
    StoredValue value;
    switch (random() % 4) {
      case 0:
        value = static_cast<int32_t>(random());
        break;
      case 1:
        value = static_cast<float>(random() % 1000) * 0.25f;
        break;
      default:
        value = std::string(random() % 200, static_cast<char>('a' + random() % 26));
        break;
    }
    mirror.Put(key, value);
    expected.insert_or_assign(key, value);
  }
  ASSERT_EQ(mirror.Size(), expected.size());
  for (const auto& [key, value] : expected) {
    ASSERT_EQ(mirror.TypeOf(key), TypeOfValue(value)) << key;
    if (const auto* number = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(mirror.GetInt(key, 0), *number) << key;
    } else if (const auto* real = std::get_if<float>(&value)) {
      EXPECT_EQ(mirror.GetFloat(key, -1), *real) << key;
    } else {
      EXPECT_EQ(mirror.GetString(key, "?"), std::get<std::string>(value)) << key;
    }
  }
  EXPECT_FALSE(mirror.HasKey("Level1singleNormalModezombi"));
  EXPECT_FALSE(mirror.HasKey(""));
  mirror.PutText("", "");
  EXPECT_EQ(mirror.TypeOf(""), StoredType::Text);
}

}  // namespace
}  // namespace gw
