#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gw {

// Byte helpers for the store's own files (the redo log). The files outlive a run and may move
// between machines: their numbers are little-endian whatever the host.
inline void PutU32(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
inline void PutU64(char* out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
// On a little-endian host a read is one load: the log's scans read a number at every 8 bytes.
inline uint32_t GetU32(const char* in) {
  uint32_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, in, sizeof value);
  } else {
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  }
  return value;
}
inline uint64_t GetU64(const char* in) {
  uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, in, sizeof value);
  } else {
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  }
  return value;
}

// FNV-1a over 64 bits, continued from `hash` (kFnvOffset to start): enough to tell torn or stale
// bytes from whole ones, and a few nanoseconds for a record of a few dozen bytes.
inline constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
inline uint64_t Fnv1a64(uint64_t hash, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace gw
