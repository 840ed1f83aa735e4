/*
 * Checks that a character's sounds follow from what its agent does. The tests change the agent's
 * state, by an attack count, damage or a new position, and run a frame in which CharacterSounds
 * notices the change and starts a clip. Nothing calls the sound component directly.
 */
#include "packages/sounds/CharacterSounds.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "packages/ai/AiAgent.h"
#include "tests/packages/sounds/SoundsFixture.h"

namespace gw {
namespace {

class CharacterSoundsTest : public ::testing::Test, public test::SoundsFixture {
 protected:
  void SetUp() override {
    GameObject* body = engine.CreateObject("Zombie");
    body->transform().SetLocalPosition({0, 0, 30});
    agent = body->AddComponent<AiAgent>();
    sounds = body->AddComponent<CharacterSounds>();
    sounds->groanInterval = 0;  // groans are tested on their own
    Frames(1);
  }

  // Filled in SetUp, since both are components of an object created there.
  AiAgent* agent = nullptr;
  CharacterSounds* sounds = nullptr;
};

TEST_F(CharacterSoundsTest, TheCharactersSoundIsPlacedWhereItStands) {
  auto* source = agent->gameObject().GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend, 1);
  EXPECT_EQ(source->maxDistance, sounds->hearingDistance);
  EXPECT_TRUE(Playing().empty()) << "a character standing still is silent";
}

TEST_F(CharacterSoundsTest, EachEventPlaysItsClip) {
  // Raising the counter by hand stands for an attack, so no victim is needed.
  agent->attacksMade += 1;
  Frames(1);
  EXPECT_TRUE(IsPlaying("zombie-attack"));

  agent->ApplyDamage(10, AiAgent::kBody, nullptr, 0);
  Frames(1);
  EXPECT_TRUE(IsPlaying("flesh-impact"));
  // A wound that does not kill brings no cry; the groan clip is kept for death here because idle
  // groans are off.
  EXPECT_FALSE(IsPlaying("zombie-groan"));

  agent->transform().SetLocalPosition(agent->transform().localPosition() +
                                      Vector3(0, 0, sounds->stepLength + 0.01f));
  Frames(1);
  EXPECT_TRUE(IsPlaying("footstep"));

  agent->ApplyDamage(500, AiAgent::kBody, nullptr, 0);
  Frames(1);
  EXPECT_TRUE(IsPlaying("zombie-groan")) << "the last cry";
  Frames(120);
  EXPECT_TRUE(Playing().empty()) << "the dead make no more sound";
}

TEST_F(CharacterSoundsTest, ATeleportIsNoFootstep) {
  // 10 units in one frame is too far for walking and must not count as steps.
  agent->transform().SetLocalPosition(agent->transform().localPosition() + Vector3(10, 0, 0));
  Frames(1);
  EXPECT_FALSE(IsPlaying("footstep"));
}

TEST_F(CharacterSoundsTest, GroansComeNowAndThenWithinTheirInterval) {
  GameObject* other = engine.CreateObject("Groaner");
  other->AddComponent<AiAgent>();
  auto* groaner = other->AddComponent<CharacterSounds>();
  // An interval of 2 gives gaps between half and one and a half times that, 1 to 3 s.
  groaner->groanInterval = 2;
  groaner->hitClip = "";
  int groans = 0;
  bool was = false;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    bool now = IsPlaying("zombie-groan");
    // A groan sounds for many frames, so only the change from silent to playing is counted.
    if (now && !was) ++groans;
    was = now;
  }
  // Gaps of 1 to 3 s over 12 s: between 4 and 12 groans.
  EXPECT_GE(groans, 4);
  EXPECT_LE(groans, 12);
}

}  // namespace
}  // namespace gw
