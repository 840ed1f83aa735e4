#include "engine/platform/desktop/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace gw {
namespace {

constexpr int kBlock = 1024;

// One clip and one source, driven as the engine drives the mixer: Update once a frame, the
// device pulling blocks of samples in between.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioClipRef Clip(const char* name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    return AudioClipRef(clip);
  }

  PlayingSound Sound(AudioClipRef clip, double position, float volume = 1, bool loop = false) {
    return PlayingSound{ObjectId{7, 1}, std::move(clip), volume, position, loop, {}, {}, {}};
  }

  // The loudest sample of the next `blocks` blocks.
  float Peak(int blocks = 1) {
    float peak = 0;
    std::vector<float> out(kBlock * 2);
    for (int b = 0; b < blocks; ++b) {
      mixer.Mix(out.data(), kBlock);
      for (float v : out) peak = std::max(peak, std::fabs(v));
    }
    return peak;
  }

  AudioMixer mixer;
  ClipSampleCache cache;
  AudioClipRef ambient = Clip("ambient_wind", 2);
};

TEST_F(AudioMixerTest, APlayingSoundIsHeardAtItsVolumeTimesTheMasterGain) {
  mixer.Update({Sound(ambient, 0)}, 1, cache);
  float full = Peak(4);
  EXPECT_GT(full, 0.05f);

  AudioMixer quieter;
  quieter.Update({Sound(ambient, 0, 0.5f)}, 0.5f, cache);
  std::vector<float> out(kBlock * 2);
  float peak = 0;
  for (int b = 0; b < 4; ++b) {
    quieter.Mix(out.data(), kBlock);
    for (float v : out) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_NEAR(peak, full * 0.25f, full * 0.03f);
}

TEST_F(AudioMixerTest, MasterVolumeZeroOrBelowIsSilence) {
  for (float master : {0.0f, -1.0f, std::nanf("")}) {
    AudioMixer m;
    m.Update({Sound(ambient, 0)}, master, cache);
    std::vector<float> out(kBlock * 2, 1);
    m.Mix(out.data(), kBlock);
    for (float v : out) ASSERT_EQ(v, 0) << master;
  }
}

TEST_F(AudioMixerTest, ASoundThatStopsFadesOutAndIsDropped) {
  mixer.Update({Sound(ambient, 0)}, 1, cache);
  Peak(2);
  mixer.Update({}, 1, cache);
  Peak(1);  // the fade: a few milliseconds
  EXPECT_EQ(Peak(1), 0);
  mixer.Update({}, 1, cache);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, TheSameSoundKeepsItsPlaceAndARestartStartsAgain) {
  AudioClipRef tick = Clip("bomb_tick", 1);
  mixer.Update({Sound(tick, 0)}, 1, cache);
  EXPECT_GT(Peak(1), 0.1f);  // the beep is at the start of the clip
  // Frames go by as the engine reports them: still the same voice, now past the beep.
  for (double t = 0.1; t < 0.5; t += 0.1) {
    mixer.Update({Sound(tick, t)}, 1, cache);
    Peak(5);
  }
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(Peak(1), 0);
  // Played again from the start: far from where the mixer is, so it jumps there.
  mixer.Update({Sound(tick, 0)}, 1, cache);
  EXPECT_GT(Peak(2), 0.1f);
}

TEST_F(AudioMixerTest, AClipPlaysToItsEndOnceUnlessItLoops) {
  AudioClipRef shortClip = Clip("ambient_short", 0.05f);  // 2400 frames
  mixer.Update({Sound(shortClip, 0)}, 1, cache);
  EXPECT_GT(Peak(3), 0);
  EXPECT_EQ(Peak(1), 0);
  EXPECT_EQ(mixer.voiceCount(), 0u);  // ended, kept only while still reported

  AudioMixer looping;
  looping.Update({Sound(shortClip, 0, 1, true)}, 1, cache);
  std::vector<float> out(kBlock * 2);
  for (int b = 0; b < 6; ++b) looping.Mix(out.data(), kBlock);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0);
}

TEST_F(AudioMixerTest, EachEarGetsItsShareOfAPlacedSound) {
  PlayingSound placed = Sound(ambient, 0);
  placed.ears = {1, 0.25f};
  mixer.Update({placed}, 1, cache);
  std::vector<float> out(kBlock * 2);
  float left = 0, right = 0;
  for (int b = 0; b < 4; ++b) {
    mixer.Mix(out.data(), kBlock);
    for (int i = 0; i < kBlock; ++i) {
      left = std::max(left, std::fabs(out[2 * i]));
      right = std::max(right, std::fabs(out[2 * i + 1]));
    }
  }
  EXPECT_GT(left, 0.05f);
  EXPECT_NEAR(right, left * 0.25f, left * 0.03f);
}

}  // namespace
}  // namespace gw
