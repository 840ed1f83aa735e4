/*
 * Walks the chunks of a RIFF/WAVE file until it has both the format and the data chunk, in either
 * order, then derives the clip length from them. Samples are not read, only their place and size
 * are noted.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace gw {
namespace {

// Little-endian whatever the host's byte order: bytes 44 AC 00 00 in hex give 44100.
uint32_t U32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(uint16_t{p[0]} | (uint16_t{p[1]} << 8));
}

std::optional<WavInfo> Fail(std::string* error, const std::filesystem::path& path,
                            const std::string& why) {
  if (error) *error = path.string() + " is not a readable WAV file: " + why;
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return Fail(error, path, ec.message());
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path, "cannot open it");

  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header))
    return Fail(error, path, "shorter than a RIFF header");
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    return Fail(error, path, "no RIFF/WAVE header");

  WavInfo info;
  bool haveFormat = false, haveData = false;
  uint64_t offset = sizeof header;
  // Needs room for a whole 8-byte chunk header, which also keeps fileSize - body below from
  // wrapping around.
  while (offset + 8 <= fileSize && !(haveFormat && haveData)) {
    unsigned char chunk[8];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
    // Held in 64 bits so that adding a size near 4 GiB to the offset cannot overflow.
    uint64_t size = U32(chunk + 4);
    uint64_t body = offset + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt))
        return Fail(error, path, "format chunk too short");
      info.format = U16(fmt);
      info.channels = U16(fmt + 2);
      info.sampleRate = static_cast<int>(U32(fmt + 4));
      info.blockAlign = U16(fmt + 12);
      info.bitsPerSample = U16(fmt + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      info.dataOffset = body;
      info.dataBytes = std::min(size, fileSize - body);  // a cut-off file keeps what it has
      haveData = true;
    }
    // A chunk at offset 12 with size 5 has its body at 20 and the next chunk at 26, not 25.
    offset = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFormat) return Fail(error, path, "no format chunk");
  if (!haveData) return Fail(error, path, "no data chunk");
  // Must come before the divisions below. A stored rate too large for int has turned negative and
  // is rejected here as well.
  if (info.sampleRate <= 0 || info.blockAlign <= 0 || info.channels <= 0)
    return Fail(error, path, "bad sample rate, channel count or block size");
  // Integer division drops a partial last frame: 176403 bytes in blocks of 4 are 44100 frames,
  // which is 1 s at 44100 Hz.
  double frames = static_cast<double>(info.dataBytes / static_cast<uint64_t>(info.blockAlign));
  info.lengthSeconds = static_cast<float>(frames / info.sampleRate);
  return info;
}

}  // namespace gw
