#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreFileBytes.h"
#include "engine/store/StoreMirror.h"

namespace gw {

// One write of the settings store as it sits in the redo log (RedoLogFile), waiting to be applied
// to the database. A record is 8-byte aligned and starts with its sequence number, then its size
// and a checksum that also covers the log's random id, so neither a torn record nor one left by
// an earlier log can pass for a current one.
//
//   u32 sequence | u32 size | u64 checksum | u8 type | u8 0 | u16 0 | u32 key length | key | value
//
// The value is 4 little-endian bytes for an int or a float, the bytes of the text otherwise.
// The size counts everything up to the end of the value; the padding to 8 bytes is zeros.
struct RedoRecord {
  uint32_t sequence = 0;
  std::string key;
  StoredValue value;
};

inline constexpr size_t kRedoRecordHeaderSize = 24;
inline constexpr size_t kRedoRecordAlignment = 8;

// The bytes a record of `key` and `value` takes, padding included.
size_t RedoRecordSpan(const std::string& key, const StoredValue& value);

// Writes the record to `out`, which must hold RedoRecordSpan bytes.
void EncodeRedoRecord(uint64_t logId, uint32_t sequence, const std::string& key,
                      const StoredValue& value, char* out);

// Reads the record at the start of `bytes`; empty when there is none, the checksum fails or the
// sequence is not `expected` (when given). `span` is set to the bytes the record takes.
std::optional<RedoRecord> DecodeRedoRecord(uint64_t logId, std::string_view bytes,
                                           std::optional<uint32_t> expected, size_t& span);

// The sequence number a record at the start of `bytes` claims, without any check: a cheap
// filter for scanning a log (inline: a scan calls it for every 8 bytes of the ring).
inline uint32_t ClaimedSequence(const char* bytes) {
  return GetU32(bytes);
}

}  // namespace gw
