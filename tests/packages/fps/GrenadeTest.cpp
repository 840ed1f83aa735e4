/*
 * Checks a thrown grenade: its flight and landing, its fuse, whom the blast hurts, and what is
 * seen and heard of it. Agent and Throw place the characters and the grenade, and the tests
 * advance time at 60 frames to the second. The harm is read from the agents' health, the show from
 * the effect pieces and the playing sounds.
 */
#include "packages/fps/Grenade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ShapeParticles.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/Effects.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class GrenadeTest : public ::testing::Test, public test::EngineFixture {
 protected:
  AiAgent* Agent(const char* name, Vector3 at, bool friendly = false) {
    GameObject* body = engine.CreateObject(name);
    body->transform().SetLocalPosition(at);
    auto* agent = body->AddComponent<AiAgent>();
    agent->friendly = friendly;
    agent->detectionRange = 0;
    return agent;
  }

  Grenade* Throw(Vector3 from, Vector3 velocity) {
    GameObject* object = engine.CreateObject("Grenade");
    object->transform().SetLocalPosition(from);
    auto* grenade = object->AddComponent<Grenade>();
    grenade->velocity = velocity;
    return grenade;
  }

  // The first of the effects' pieces called `name`, if any is left.
  const ShapeParticles::Live* Piece(std::string_view name) {
    // The result points into the component's own list, so it should be looked up again after every
    // frame, as the fireball loop does.
    for (GameObject* object : engine.activeScene().AllObjects())
      if (auto* pieces = object->GetComponent<ShapeParticles>())
        for (const ShapeParticles::Live& live : pieces->pieces())
          if (name == live.piece.name) return &live;
    return nullptr;
  }
};

TEST_F(GrenadeTest, FallsToTheGroundAndRestsThere) {
  Grenade* grenade = Throw({0, 1.5f, 0}, {0, 2, 10});
  // Longer than the 2 s this test runs, so the grenade cannot explode before it has come to rest.
  grenade->fuseTime = 10;
  Frames(60);
  Vector3 at = grenade->transform().position();
  EXPECT_FLOAT_EQ(at.y, 0);
  Frames(60);
  EXPECT_EQ(grenade->transform().position(), at);
  EXPECT_GT(at.z, 5);
}

TEST_F(GrenadeTest, BlastHurtsHostileAgentsInItsRadiusAfterTheFuse) {
  AiAgent* near = Agent("Near", {3, 0, 0});
  AiAgent* far = Agent("Far", {8, 0, 0});
  // The closest of the three to the blast, so its distance cannot be what spares it.
  AiAgent* companion = Agent("Companion", {1, 0, 0}, true);
  Grenade* grenade = Throw({0, 0, 0}, {});
  grenade->damage = 70;
  Frames(1);
  Frames(115);  // 1.93 s of the 2 s fuse
  EXPECT_FLOAT_EQ(near->health, 100);
  // Brings the total to 121 frames, just past the 2 s fuse. The near agent then loses the full 70
  // at 3 units, so distance inside the radius takes nothing off.
  Frames(5);
  EXPECT_FLOAT_EQ(near->health, 30);
  EXPECT_FLOAT_EQ(far->health, 100);
  EXPECT_FLOAT_EQ(companion->health, 100) << "the player's grenade spares the player's side";
  EXPECT_EQ(engine.FindPath("Grenade"), nullptr) << "removed after the blast";
}

TEST_F(GrenadeTest, TheBlastIsSeenAndHeardAsWideAsItHurts) {
  Grenade* grenade = Throw({2, 0, 0}, {});
  grenade->blastRadius = 5;
  Frames(1);
  // Called directly, so the test need not wait for the fuse.
  grenade->Explode();
  Frames(1);
  const ShapeParticles::Live* fireball = Piece("Explosion Fireball");
  ASSERT_NE(fireball, nullptr);
  EXPECT_EQ(fireball->piece.position.x, 2);
  bool heard = false;
  for (const PlayingSound& sound : engine.audio().PlayingSounds())
    heard = heard || sound.clip.name() == Effects::kExplosionClip;
  EXPECT_TRUE(heard);

  // The fireball grows to about the blast's width, then fades away.
  float widest = 0;
  // The loop's step runs the next frame after each look, and the widest value is kept because the
  // ball shrinks out of the record once it is gone.
  for (int frame = 0; frame < 60; ++frame, Frames(1))
    if (const ShapeParticles::Live* ball = Piece("Explosion Fireball"))
      widest = std::max(widest, ball->scale * 0.6f);
  // A radius of 5 is a width of 10, so the fireball has to peak between 9 and 13.
  EXPECT_GT(widest, 2 * 5 * 0.9f);
  EXPECT_LT(widest, 2 * 5 * 1.3f);
  Frames(100);
  EXPECT_EQ(Piece("Explosion Fireball"), nullptr);
  EXPECT_EQ(Piece("Explosion Smoke"), nullptr);
  EXPECT_EQ(engine.FindPath("Explosion Sound"), nullptr) << "nothing is left behind";
}

}  // namespace
}  // namespace gw
