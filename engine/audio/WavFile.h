#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gw {

// The header facts of a RIFF/WAVE file: enough to know a clip's length without decoding it, and
// where its samples are for a mixer that does.
struct WavInfo {
  int format = 0;  // 1 = integer PCM, 3 = float
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;  // bytes per sample frame
  uint64_t dataOffset = 0;
  uint64_t dataBytes = 0;  // as present in the file, even when the header claims more
  float lengthSeconds = 0;
};

// Reads the header; nothing, with the reason in `error`, when the file is missing or malformed.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error);

}  // namespace gw
