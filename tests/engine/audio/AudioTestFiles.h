#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace gw::test {

// A fresh directory for sound files, removed with everything in it at scope end.
class SoundDir {
 public:
  SoundDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("gw-sounds-" + std::to_string(counter++) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~SoundDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  SoundDir(const SoundDir&) = delete;
  SoundDir& operator=(const SoundDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  void Write(const std::string& fileName, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// Bytes of a WAV file: a format chunk and a data chunk of `frames` silent sample frames, with an
// optional chunk in between as some tools write.
struct WavBytes {
  int channels = 1;
  int sampleRate = 8000;
  int bitsPerSample = 16;
  uint32_t frames = 4000;
  bool listChunkFirst = false;
  bool oddListChunk = false;
  uint32_t claimedExtraDataBytes = 0;  // a header claiming more data than follows

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    uint32_t blockAlign = static_cast<uint32_t>(channels * bitsPerSample / 8);
    uint32_t dataBytes = frames * blockAlign;
    tag("RIFF");
    u32(0);  // patched below
    tag("WAVE");
    if (listChunkFirst) {
      uint32_t size = oddListChunk ? 5 : 4;
      tag("LIST");
      u32(size);
      for (uint32_t i = 0; i < size + (size & 1); ++i) out.push_back(0);
    }
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * blockAlign);
    u16(blockAlign);
    u16(static_cast<uint32_t>(bitsPerSample));
    tag("data");
    u32(dataBytes + claimedExtraDataBytes);
    out.insert(out.end(), dataBytes, 0);
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
      out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
  }
};

}  // namespace gw::test
