/*
 * Checks clip synthesis from the outside: a clip is requested by name and length, then judged by
 * its frame count, its loudest sample and whether its samples equal another clip's. No audio
 * device or reference recording is involved, so a voice may change freely while it stays audible,
 * within full scale and distinct where distinctness is asserted.
 */
#include "engine/platform/desktop/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gw {
namespace {

float Peak(const ClipSamples& s) {
  float peak = 0;
  for (float v : s.stereo) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(ClipSynthTest, StandInsHaveTheClipsLengthAndSound) {
  for (const char* name :
       {"win", "bomb_tick", "defused", "ambient_graveyard", "briefing_level1", "shot",
        "grenade_explosion", "button_click", "coin_pickup", "zombie_growl", "anything_else"}) {
    auto clip = SynthesizeClip(name, 1.5f);
    EXPECT_EQ(clip->frames(), static_cast<size_t>(1.5f * ClipSamples::kRate)) << name;
    EXPECT_GT(Peak(*clip), 0.05f) << name;
    EXPECT_LE(Peak(*clip), 1.0f) << name;
  }
}

TEST(ClipSynthTest, LengthsOutsideTheUsableRangeAreBounded) {
  EXPECT_EQ(SynthesizeClip("win", 0)->frames(), 0u);
  EXPECT_EQ(SynthesizeClip("win", -3)->frames(), 0u);
  // NaN compares false with everything, so a plain `seconds <= 0` check would let it through to
  // the frame count.
  EXPECT_EQ(SynthesizeClip("win", std::nanf(""))->frames(), 0u);
  EXPECT_EQ(SynthesizeClip("ambient", 3600)->frames(),
            static_cast<size_t>(kMaxSynthSeconds * ClipSamples::kRate));
}

TEST(ClipSynthTest, TheSameNameAlwaysSoundsTheSame) {
  // Both calls run in one process, so state carried from one synthesis to the next, such as a
  // shared random generator, would show here.
  EXPECT_EQ(SynthesizeClip("shot", 0.3f)->stereo, SynthesizeClip("shot", 0.3f)->stereo);
  EXPECT_NE(SynthesizeClip("alpha", 0.3f)->stereo, SynthesizeClip("omega", 0.3f)->stereo);
}

// The game's event sounds each have a voice of their own: every weapon kind's shot differs.
TEST(ClipSynthTest, EventSoundsAreHeardAndEachWeaponKindSoundsItsOwn) {
  const char* shots[] = {"shot-pistol", "shot-rifle", "shot-shotgun", "shot-sniper",
                         "shot-machinegun"};
  for (const char* name : shots) {
    auto clip = SynthesizeClip(name, 0.5f);
    EXPECT_GT(Peak(*clip), 0.05f) << name;
    // Comparing pointers is enough to skip the clip itself, because both names come from the same
    // array.
    for (const char* other : shots)
      if (other != name) {
        EXPECT_NE(clip->stereo, SynthesizeClip(other, 0.5f)->stereo) << name;
      }
  }
  EXPECT_NE(SynthesizeClip("shot-shotgun", 0.5f)->stereo, SynthesizeClip("shot", 0.5f)->stereo);
  for (const char* name : {"weapon-reload", "footstep", "zombie-groan", "boss-roar",
                           "zombie-attack", "flesh-impact", "player-grunt"}) {
    auto clip = SynthesizeClip(name, 0.5f);
    EXPECT_GT(Peak(*clip), 0.02f) << name;
    EXPECT_LE(Peak(*clip), 1.0f) << name;
  }
}

}  // namespace
}  // namespace gw
