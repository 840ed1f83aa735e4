/*
 * Checks short-lived effect pieces that are kept as entries of one component instead of as
 * objects. TwinSpawner makes the same piece both ways in one update, and the first test compares
 * the two frame by frame until they vanish. The second test makes blood and sparks through Effects
 * and checks that they gather under one object, which is made anew after it has been destroyed.
 * Three helper functions supply pieces that between them cover falling, growing, fading and
 * turning.
 */
#include "packages/fps/Effects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Shape.h"
#include "engine/scene/ShapeParticles.h"
#include "packages/fps/ShortLivedEffect.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// On its first update, makes the same piece twice: as an object with a Shape and a
// ShortLivedEffect, the way effects were once made one object a piece, and as a piece of
// `pieces`.
class TwinSpawner : public Component {
  GW_COMPONENT(TwinSpawner)

 public:
  ShapeParticles::Piece piece;
  ShapeParticles* pieces = nullptr;
  // Turns empty once the object is destroyed, which is how the test notices the end of the twin's
  // life.
  Ref<GameObject> object;
  bool spawned = false;

  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject* made = world().CreateObject(piece.name);
    made->transform().SetPosition(piece.position);
    made->transform().SetRotation(piece.rotation);
    auto* shape = made->AddComponent<Shape>();
    shape->kind = piece.kind;
    shape->size = piece.size;
    shape->color = piece.color;
    auto* effect = made->AddComponent<ShortLivedEffect>();
    effect->lifetime = piece.lifetime;
    effect->velocity = piece.velocity;
    effect->gravity = piece.gravity;
    effect->growth = piece.growth;
    effect->fade = piece.fade;
    object = made;
    // Added in the same update that makes the object, so both twins start their lives in the same
    // frame.
    pieces->Add(piece);
  }
};

class EffectsTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // Counts over every particle component in the scene, so the result does not depend on which
  // object holds the pieces.
  size_t Pieces(const std::string& name) {
    size_t n = 0;
    for (GameObject* object : engine.activeScene().AllObjects())
      if (auto* pieces = object->GetComponent<ShapeParticles>()) n += pieces->Count(name);
    return n;
  }
};

// Covers gravity and fading: 0.47 s is no whole number of frames (about 28.2), so the two ways
// must also round the end of life alike.
ShapeParticles::Piece Falling() {
  ShapeParticles::Piece p;
  p.name = "Blood Drop";
  p.position = {0.3f, 1.7f, -2};
  p.velocity = {1.1f, 2.3f, -0.4f};
  p.gravity = 9.81f;
  p.lifetime = 0.47f;
  p.color = Color(0.5f, 0, 0.02f, 1);
  return p;
}

// Covers growth and a fade that starts from an alpha of 0.45 rather than from 1.
ShapeParticles::Piece Growing() {
  ShapeParticles::Piece p;
  p.name = "Explosion Smoke";
  p.position = {4, 0.3f, 1};
  p.velocity = {0, 1.3f, 0};
  p.lifetime = 1.2f;
  p.growth = 2.7f;
  p.color = Color(0.45f, 0.43f, 0.4f, 0.45f);
  return p;
}

// Covers rotation and a piece that must keep its alpha. The direction is normalized first, so the
// speed is exactly 180, and 0.2 s gives about 12 frames to compare.
ShapeParticles::Piece Turned() {
  ShapeParticles::Piece p;
  p.name = "Tracer";
  p.kind = ShapeKind::Box;
  p.position = {0, 1.5f, 0};
  p.rotation = Quaternion::LookRotation({0.3f, -0.1f, 1});
  p.velocity = Vector3{0.3f, -0.1f, 1}.Normalized() * 180;
  p.lifetime = 0.2f;
  p.fade = false;
  return p;
}

// The pieces replaced an object per piece: they must look the same on every frame, bit for bit,
// from the frame they are made in (during another component's update, before or after the
// pieces' own in the frame's order) to the frame they are gone.
TEST_F(EffectsTest, PiecesMoveGrowFadeAndEndAsTheirObjectsDid) {
  struct Case {
    const char* what;
    ShapeParticles::Piece piece;
    // Chooses which object is created first, and with it whether the pieces are updated before or
    // after the spawner in a frame. A piece added during the spawner's update could otherwise be
    // moved one step too many or too few in one of the two orders.
    bool piecesUpdateFirst;
  };
  const Case cases[] = {
      {"falling, the pieces updated after the spawner", Falling(), false},
      {"falling, the pieces updated before the spawner", Falling(), true},
      {"growing", Growing(), false},
      {"turned, not fading", Turned(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* holder = nullptr;
    if (c.piecesUpdateFirst) holder = engine.CreateObject("Pieces");
    auto* spawner = engine.CreateObject("Spawner")->AddComponent<TwinSpawner>();
    if (!holder) holder = engine.CreateObject("Pieces");
    spawner->pieces = holder->AddComponent<ShapeParticles>();
    spawner->piece = c.piece;
    Frames(1);  // both start
    Frames(1);  // the spawner makes the twins
    ASSERT_TRUE(spawner->object);
    int frames = 0;
    // Runs until the object twin is gone. The cap of 200 frames is well above the longest life,
    // 1.2 s or about 72 frames, and stops the loop if the twin never ends.
    for (; spawner->object && frames < 200; ++frames) {
      ASSERT_EQ(spawner->pieces->pieces().size(), 1u) << "frame " << frames;
      const ShapeParticles::Live& live = spawner->pieces->pieces()[0];
      const Transform& t = spawner->object->transform();
      const Shape& shape = *spawner->object->GetComponent<Shape>();
      Vector3 at = t.position();
      Quaternion turn = t.rotation();
      // Compared exactly, not within a tolerance: both ways must do the same arithmetic in the
      // same order, as a mere regrouping of the sums can change the last bits.
      EXPECT_EQ(live.piece.position.x, at.x) << "frame " << frames;
      EXPECT_EQ(live.piece.position.y, at.y) << "frame " << frames;
      EXPECT_EQ(live.piece.position.z, at.z) << "frame " << frames;
      EXPECT_EQ(live.scale, t.localScale().x) << "frame " << frames;
      EXPECT_EQ(live.piece.color.a, shape.color.a) << "frame " << frames;
      EXPECT_EQ(live.surface, shape.surface());
      EXPECT_TRUE(live.piece.rotation.x == turn.x && live.piece.rotation.y == turn.y &&
                  live.piece.rotation.z == turn.z && live.piece.rotation.w == turn.w);
      Frames(1);
    }
    // Guards against a loop that ended at once and compared next to nothing.
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(spawner->pieces->pieces().empty()) << "gone on the frame its object went";
    engine.Destroy(&spawner->gameObject());
    engine.Destroy(holder);
    // Lets the destruction take effect, so the next case does not start beside this one's objects.
    Frames(1);
  }
}

TEST_F(EffectsTest, AHitsPiecesGoToOneEffectsObjectMadeAgainWhenItIsGone) {
  Effects::Blood(engine, {0, 1, 0}, {0, 0, -1}, 7);
  Effects::Sparks(engine, {0, 1, 2}, {0, 0, -1}, 7);
  EXPECT_EQ(Pieces("Blood Drop"), 9u);
  EXPECT_EQ(Pieces("Spark"), 7u);
  GameObject* effects = engine.FindPath("Effects");
  ASSERT_NE(effects, nullptr);
  // Counted after the first hits have made the shared object, so a second hit must leave the
  // number as it is.
  size_t objects = engine.activeScene().AllObjects().size();
  Effects::Blood(engine, {0, 1, 0}, {0, 0, -1}, 8);
  EXPECT_EQ(engine.activeScene().AllObjects().size(), objects) << "no object per piece";
  EXPECT_EQ(Pieces("Blood Drop"), 18u);

  engine.Destroy(effects);
  // Destroyed objects go with the next frame; the blood that follows must then find no shared
  // object and make a new one.
  Frames(1);
  EXPECT_EQ(engine.FindPath("Effects"), nullptr);
  Effects::Blood(engine, {0, 1, 0}, {0, 0, -1}, 9);
  EXPECT_NE(engine.FindPath("Effects"), nullptr);
  EXPECT_EQ(Pieces("Blood Drop"), 9u);
  Frames(60);
  EXPECT_EQ(Pieces("Blood Drop") + Pieces("Blood Puff") + Pieces("Spark"), 0u)
      << "a second later every piece is gone";
}

}  // namespace
}  // namespace gw
