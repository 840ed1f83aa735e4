/*
 * Turns one settings write into the bytes of a redo log record and back. A caller sizes the place
 * with RedoRecordSpan, encodes into it, and later decodes with the same log id; decoding also
 * reports the span, which leads to the next record. Both directions share one layout: sequence at
 * 0, size at 4, then checksum, type and key length at the offsets below, with key and value after
 * the header.
 */
#include "engine/store/RedoRecord.h"

#include <cstring>
#include <variant>

#include "engine/store/StoreFileBytes.h"

namespace gw {
namespace {

// Seeded with the log's id, so that a record of another log never passes; covers every byte of
// the record but the checksum itself.
uint64_t Checksum(uint64_t logId, const char* record, size_t size) {
  // Bytes 8 to 15 are left out because they hold the checksum itself.
  const uint64_t head = Fnv1a64(kFnvOffset ^ logId, record, 8);  // sequence and size
  return Fnv1a64(head, record + 16, size - 16);
}

constexpr size_t kChecksumOffset = 8;
constexpr size_t kTypeOffset = 16;
constexpr size_t kKeyLengthOffset = 20;

size_t ValueSize(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  return 4;
}

// The log looks for records only at multiples of the alignment, so each span must end on one.
size_t Aligned(size_t size) {
  return (size + kRedoRecordAlignment - 1) / kRedoRecordAlignment * kRedoRecordAlignment;
}

}  // namespace

// Must agree with the size EncodeRedoRecord works out: key "volume" with a number takes 6 + 4
// bytes past the header, then is rounded up.
size_t RedoRecordSpan(const std::string& key, const StoredValue& value) {
  return Aligned(kRedoRecordHeaderSize + key.size() + ValueSize(value));
}

void EncodeRedoRecord(uint64_t logId, uint32_t sequence, const std::string& key,
                      const StoredValue& value, char* out) {
  const size_t size = kRedoRecordHeaderSize + key.size() + ValueSize(value);
  // Clears the unused bytes after the type and the padding, where the ring may still hold an older
  // record.
  std::memset(out, 0, Aligned(size));
  PutU32(out, sequence);
  PutU32(out + 4, static_cast<uint32_t>(size));
  // The variant's index goes into the file, so reordering StoredValue's alternatives would change
  // what existing logs mean.
  out[kTypeOffset] = static_cast<char>(value.index());
  PutU32(out + kKeyLengthOffset, static_cast<uint32_t>(key.size()));
  char* payload = out + kRedoRecordHeaderSize;
  std::memcpy(payload, key.data(), key.size());
  payload += key.size();
  if (const auto* number = std::get_if<int32_t>(&value)) {
    PutU32(payload, static_cast<uint32_t>(*number));
  } else if (const auto* real = std::get_if<float>(&value)) {
    uint32_t bits = 0;
    std::memcpy(&bits, real, sizeof bits);
    PutU32(payload, bits);
  } else {
    const auto& text = std::get<std::string>(value);
    std::memcpy(payload, text.data(), text.size());
  }
  // Comes last, as it covers everything written above.
  PutU64(out + kChecksumOffset, Checksum(logId, out, size));
}

// On failure `span` stays 0. Without `expected`, any sequence number is accepted.
std::optional<RedoRecord> DecodeRedoRecord(uint64_t logId, std::string_view bytes,
                                           std::optional<uint32_t> expected, size_t& span) {
  span = 0;
  if (bytes.size() < kRedoRecordHeaderSize) return std::nullopt;
  const char* in = bytes.data();
  const uint32_t sequence = GetU32(in);
  if (expected && sequence != *expected) return std::nullopt;
  const size_t size = GetU32(in + 4);
  const size_t keyLength = GetU32(in + kKeyLengthOffset);
  const auto type = static_cast<unsigned char>(in[kTypeOffset]);
  // The lengths are checked before the checksum, which reads `size` bytes. Testing `size` against
  // the header first keeps the subtraction from wrapping.
  if (size < kRedoRecordHeaderSize || size > bytes.size() ||
      keyLength > size - kRedoRecordHeaderSize || type >= std::variant_size_v<StoredValue>) {
    return std::nullopt;
  }
  if (GetU64(in + kChecksumOffset) != Checksum(logId, in, size)) return std::nullopt;
  const char* payload = in + kRedoRecordHeaderSize;
  const size_t valueSize = size - kRedoRecordHeaderSize - keyLength;
  if (type != 2 && valueSize != 4) return std::nullopt;

  RedoRecord record;
  record.sequence = sequence;
  record.key.assign(payload, keyLength);
  payload += keyLength;
  if (type == 0) {
    record.value = static_cast<int32_t>(GetU32(payload));
  } else if (type == 1) {
    const uint32_t bits = GetU32(payload);
    float real = 0;
    std::memcpy(&real, &bits, sizeof real);
    record.value = real;
  } else {
    record.value = std::string(payload, valueSize);
  }
  span = Aligned(size);
  return record;
}

}  // namespace gw
