/*
 * Checks the byte format of one redo record: what EncodeRedoRecord writes, DecodeRedoRecord must
 * give back exactly, and a cut, altered or foreign record must be refused. Both tests run over the
 * same samples, which cover each value type with its extremes, empty keys and texts, and a text
 * longer than the rest.
 */
#include "engine/store/RedoRecord.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace gw {
namespace {

constexpr uint64_t kLogId = 0x1234abcd5678ef90ull;

std::string Encoded(uint32_t sequence, const std::string& key, const StoredValue& value,
                    uint64_t logId = kLogId) {
  // Filled with a non-zero byte, so the encoder cannot lean on a cleared buffer.
  std::string bytes(RedoRecordSpan(key, value), '\x55');
  EncodeRedoRecord(logId, sequence, key, value, bytes.data());
  return bytes;
}

struct Sample {
  const char* name;
  std::string key;
  StoredValue value;
};

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"int", "coins", int32_t{1250}},
      {"int minimum", "k", std::numeric_limits<int32_t>::min()},
      {"int maximum", "k", std::numeric_limits<int32_t>::max()},
      {"float", "vol", 0.35f},
      {"negative infinity", "vol", -std::numeric_limits<float>::infinity()},
      {"smallest float", "f", std::numeric_limits<float>::denorm_min()},
      {"text", "playerName", std::string("Zo\xC3\xAB \"Z\"")},
      {"empty text", "playerName", std::string()},
      {"text with zero bytes", "t", std::string("a\0b\0", 4)},
      {"empty key", "", int32_t{-1}},
      {"long text", "story", std::string(5000, 'x')},
  };
  return samples;
}

TEST(RedoRecordTest, RecordsReadBackAsWritten) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    // Above the largest signed 32-bit number, 2147483647, so a sequence handled as signed anywhere
    // would show.
    const std::string bytes = Encoded(4000000000u, sample.key, sample.value);
    EXPECT_EQ(bytes.size() % kRedoRecordAlignment, 0u);
    size_t span = 0;
    // The extra bytes show that the decoder finds the record's end by itself and reports it in
    // span.
    auto record = DecodeRedoRecord(kLogId, bytes + "trailing bytes", 4000000000u, span);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(span, bytes.size());
    EXPECT_EQ(record->sequence, 4000000000u);
    EXPECT_EQ(record->key, sample.key);
    EXPECT_EQ(record->value, sample.value);
    EXPECT_EQ(ClaimedSequence(bytes.data()), 4000000000u);
  }
}

// Whatever a crash, a torn write or an earlier log leaves behind must not read as a record.
TEST(RedoRecordTest, NoDamagedOrForeignRecordPasses) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    const std::string bytes = Encoded(7, sample.key, sample.value);
    // The bytes that carry meaning, without the padding up to the alignment. Index 2 is the text;
    // an int or a float takes 4 bytes, so "coins" with an int is the header plus 5 plus 4.
    const size_t size =
        kRedoRecordHeaderSize + sample.key.size() +
        (sample.value.index() == 2 ? std::get<std::string>(sample.value).size() : 4);
    size_t span = 0;
    EXPECT_FALSE(DecodeRedoRecord(kLogId + 1, bytes, 7, span)) << "another log's record";
    EXPECT_FALSE(DecodeRedoRecord(kLogId, bytes, 8, span)) << "another sequence number";
    EXPECT_TRUE(DecodeRedoRecord(kLogId, bytes, std::nullopt, span)) << "any sequence number";
    // Steps through the first 64 bytes one by one, then every 97th, to keep the 5000-byte text
    // quick.
    for (size_t cut = 0; cut < size; cut += (cut < 64 ? 1 : 97)) {
      EXPECT_FALSE(DecodeRedoRecord(kLogId, std::string_view(bytes).substr(0, cut), 7, span))
          << "cut after " << cut;
    }
    for (size_t at = 0; at < size; at += (at < 64 ? 1 : 97)) {
      for (int bit : {0, 7}) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        // No sequence number is expected here, so a changed one must be caught by the record's own
        // check.
        EXPECT_FALSE(DecodeRedoRecord(kLogId, damaged, std::nullopt, span))
            << "bit " << bit << " of byte " << at;
      }
    }
  }
  size_t span = 0;
  EXPECT_FALSE(DecodeRedoRecord(kLogId, std::string(64, '\0'), std::nullopt, span)) << "zeros";
}

}  // namespace
}  // namespace gw
