/*
 * Checks reading a WAV file's length, and the reasons given when it cannot be read. Files are
 * built in memory by WavBytes, written to a temporary directory and read back through ReadWavInfo.
 * Good files run as one parameterized test, bad ones as a loop over damaged copies.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/audio/AudioTestFiles.h"

namespace gw {
namespace {

struct GoodWav {
  const char* what;
  test::WavBytes wav;
  float seconds;
};

class WavFileLengthTest : public ::testing::TestWithParam<GoodWav> {};

// Runs once for each GoodWav listed below, in a directory of its own.
TEST_P(WavFileLengthTest, LengthComesFromTheDataChunk) {
  test::SoundDir dir;
  dir.Write("clip.wav", GetParam().wav.Build());
  std::string error;
  auto info = ReadWavInfo(dir.Path() / "clip.wav", &error);
  ASSERT_TRUE(info) << error;
  EXPECT_NEAR(info->lengthSeconds, GetParam().seconds, 1e-6f) << GetParam().what;
}

test::WavBytes Wav(int channels, int rate, int bits, uint32_t frames) {
  test::WavBytes w;
  w.channels = channels;
  w.sampleRate = rate;
  w.bitsPerSample = bits;
  w.frames = frames;
  return w;
}

test::WavBytes WithListChunk(bool odd) {
  test::WavBytes w;
  w.listChunkFirst = true;
  w.oddListChunk = odd;
  return w;
}

// The header announces 8000 + 16000 data bytes, which would be 1.5 s at 16000 bytes per second.
// Only 8000 bytes follow, so the length must come out as 0.5 s.
test::WavBytes CutOff() {
  test::WavBytes w;
  w.claimedExtraDataBytes = 16000;  // claims one more second than the file holds
  return w;
}

// Seconds are frames divided by rate, whatever the channels or bits: 88200 / 44100 = 2 for the
// stereo file. The odd chunk states 5 bytes but takes up 6, so a reader that skips only 5 misses
// the format chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, WavFileLengthTest,
    ::testing::Values(GoodWav{"mono 16 bit", Wav(1, 8000, 16, 4000), 0.5f},
                      GoodWav{"stereo 16 bit", Wav(2, 44100, 16, 88200), 2.0f},
                      GoodWav{"mono 8 bit", Wav(1, 22050, 8, 11025), 0.5f},
                      GoodWav{"extra chunk before format", WithListChunk(false), 0.5f},
                      GoodWav{"odd-sized extra chunk is padded", WithListChunk(true), 0.5f},
                      GoodWav{"cut-off file keeps what it has", CutOff(), 0.5f}));

TEST(WavFileTest, MalformedFilesGiveAReasonNamingTheFile) {
  struct Bad {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> good = test::WavBytes{}.Build();
  std::vector<uint8_t> notRiff = good;
  notRiff[0] = 'X';
  // 12 bytes of RIFF header plus 24 of format chunk make 36, so the copy ends right before the
  // data chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);  // RIFF header + format chunk
  // A length cannot be derived from a rate of zero, so this has to be refused before any division.
  std::vector<uint8_t> zeroRate = Wav(1, 0, 16, 10).Build();
  for (const Bad& bad : {Bad{"empty", {}, "shorter than a RIFF header"},
                         Bad{"not RIFF", notRiff, "no RIFF/WAVE header"},
                         Bad{"no data chunk", noData, "no data chunk"},
                         Bad{"zero sample rate", zeroRate, "bad sample rate"}}) {
    test::SoundDir dir;
    dir.Write("bad.wav", bad.bytes);
    std::string error;
    EXPECT_FALSE(ReadWavInfo(dir.Path() / "bad.wav", &error)) << bad.what;
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.what << ": " << error;
  }
}

TEST(WavFileTest, MissingFileIsAnErrorNotACrash) {
  test::SoundDir dir;
  std::string error;
  EXPECT_FALSE(ReadWavInfo(dir.Path() / "absent.wav", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gw
