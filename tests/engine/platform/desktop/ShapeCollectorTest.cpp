/*
 * Checks how the shapes, particle pieces and blob shadows of a scene become a list of draws.
 * MakeShapeDraw and MakePieceDraw turn one item into a mesh, an instance with its model matrix,
 * colour and surface layer, and a depth; the collecting functions skip what cannot be seen and put
 * the rest in drawing order. Most tests put their objects along z and then read the depths to tell
 * which were kept and in which order.
 */
#include "engine/platform/desktop/ShapeCollector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/desktop/SurfaceTextures.h"
#include "engine/scene/BlobShadow.h"
#include "engine/scene/ShapeParticles.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class ShapeCollectorTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // Makes an object with one shape, by default an opaque red one of size 1, and returns the shape
  // so a test can go on to change it or its object.
  Shape* Add(const std::string& name, ShapeKind kind, Vector3 position, Color color = {1, 0, 0, 1},
             Vector3 size = Vector3::One()) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetLocalPosition(position);
    Shape* s = o->AddComponent<Shape>();
    s->kind = kind;
    s->color = color;
    s->size = size;
    return s;
  }

  // With an identity view the camera sits at the origin facing +z, so viewDepth equals an object's
  // z.
  std::vector<ShapeDraw> Collect() {
    return CollectShapes({&engine.activeScene(), &engine.persistentScene()}, Matrix4());
  }
};

TEST_F(ShapeCollectorTest, OnlyVisibleShapesOfActiveObjectsAreDrawn) {
  // Each object has its own z, which serves as its label: the depths 1 and 7 below mean "shown"
  // and "floor".
  Add("shown", ShapeKind::Box, {0, 0, 1});
  Add("hidden", ShapeKind::Box, {0, 0, 2})->gameObject().SetActive(false);
  Add("disabled", ShapeKind::Box, {0, 0, 3})->SetEnabled(false);
  // A box of zero height has no volume and is left out.
  Add("flat", ShapeKind::Box, {0, 0, 4}, {1, 0, 0, 1}, {1, 0, 1});
  Add("broken", ShapeKind::Box, {0, 0, 5}, {1, 0, 0, 1},
      {std::numeric_limits<float>::quiet_NaN(), 1, 1});
  Add("invisible", ShapeKind::Box, {0, 0, 6}, {1, 0, 0, 0});
  // A plane is flat by nature: its height does not hide it.
  Add("floor", ShapeKind::Plane, {0, 0, 7}, {1, 0, 0, 1}, {10, 0, 10});
  Frames(1);
  std::vector<ShapeDraw> draws = Collect();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_FLOAT_EQ(draws[0].viewDepth, 1);
  EXPECT_FLOAT_EQ(draws[1].viewDepth, 7);
}

TEST_F(ShapeCollectorTest, SeeThroughShapesComeAfterOpaqueOnesFromFarToNear) {
  Add("near glass", ShapeKind::Box, {0, 0, 2}, {0, 1, 0, 0.5f});
  Add("wall", ShapeKind::Box, {0, 0, 9});
  Add("far glass", ShapeKind::Sphere, {0, 0, 8}, {0, 1, 0, 0.5f});
  Add("crate", ShapeKind::Box, {0, 0, 1});
  Frames(1);
  std::vector<float> depths;
  std::vector<bool> seeThrough;
  for (const ShapeDraw& d : Collect()) {
    depths.push_back(d.viewDepth);
    seeThrough.push_back(d.seeThrough);
  }
  // Glass is blended over what is already on screen, so it has to follow the opaque shapes and go
  // from far to near. The near glass was added first yet comes last.
  EXPECT_EQ(depths, (std::vector<float>{9, 1, 8, 2}));
  EXPECT_EQ(seeThrough, (std::vector<bool>{false, false, true, true}));
}

TEST_F(ShapeCollectorTest, TheInstancePlacesTheScaledMeshAroundTheCentre) {
  Shape* s = Add("zombie", ShapeKind::Capsule, {2, 0, 5}, {1, 0, 0, 1}, {0.8f, 1.8f, 0.8f});
  s->center = {0, 0.9f, 0};
  s->transform().SetLocalScale({2, 2, 2});
  Frames(1);
  ShapeDraw draw;
  ASSERT_TRUE(MakeShapeDraw(*s, Matrix4(), &draw));
  // A 0.8 wide, 1.8 tall capsule is 2.25 diameters tall: the nearest mesh is 2.3.
  EXPECT_EQ(draw.mesh.kind, ShapeKind::Capsule);
  EXPECT_EQ(draw.mesh.capsuleTenths, 23);
  Matrix4 model;
  // The instance carries its matrix as plain floats; copying them into a Matrix4 makes it possible
  // to send points through it.
  std::copy(std::begin(draw.instance.model), std::end(draw.instance.model), model.m);
  Vector3 centre = model.TransformPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 2, 1e-5f);
  EXPECT_NEAR(centre.y, 1.8f, 1e-5f);  // the centre is scaled with the object
  EXPECT_NEAR(centre.z, 5, 1e-5f);
  // The unit capsule (radius 0.5) becomes 0.8 * 2 = 1.6 across.
  EXPECT_NEAR(model.TransformPoint({0.5f, 0, 0}).x - centre.x, 0.8f, 1e-5f);
}

TEST_F(ShapeCollectorTest, InstancesCarryTheirSurfaceAndSafeTintsWhenAsked) {
  // Neither shape is given a material by hand, yet the wall comes out as Brick and the zombie as
  // Plain.
  Shape* wall = Add("North Wall", ShapeKind::Box, {0, 0, 3});
  Shape* zombie = Add("Zombie", ShapeKind::Capsule, {0, 0, 4}, {0.3f, 0.6f, 0.3f, 1});
  zombie->signal = SignalTint::Enemy;
  ShapeDraw draw;
  ASSERT_TRUE(MakeShapeDraw(*wall, Matrix4(), &draw));
  EXPECT_EQ(draw.instance.layer, static_cast<float>(SurfaceMaterial::Brick));
  ASSERT_TRUE(MakeShapeDraw(*zombie, Matrix4(), &draw));
  EXPECT_EQ(draw.instance.layer, static_cast<float>(SurfaceMaterial::Plain));
  // Without the last argument the signal is ignored and the shape keeps its own colour.
  EXPECT_EQ(draw.instance.color[1], 0.6f);
  // The last argument switches on the safe tints, and the instance then carries what SignalColor
  // gives for the shape's signal and colour.
  ASSERT_TRUE(MakeShapeDraw(*zombie, Matrix4(), &draw, true));
  Color safe = SignalColor(SignalTint::Enemy, zombie->color, true);
  EXPECT_EQ(draw.instance.color[0], safe.r);
  EXPECT_EQ(draw.instance.color[1], safe.g);
}

TEST_F(ShapeCollectorTest, BlobShadowsLieUnderTheirCharactersFarToNear) {
  // Adds an object with a blob shadow and returns the shadow, so each line below can change the
  // one thing it is about.
  auto character = [&](const char* name, Vector3 at) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetLocalPosition(at);
    return o->AddComponent<BlobShadow>();
  };
  character("near", {0, 2, 3})->radius = 0.5f;
  character("far", {0, 0, 9})->radius = 1;
  character("hidden", {0, 0, 5})->gameObject().SetActive(false);
  character("clear", {0, 0, 6})->opacity = 0;
  // An infinite radius would put infinities into the model matrix, so this shadow is dropped.
  character("broken", {0, 0, 7})->radius = std::numeric_limits<float>::infinity();
  std::vector<ShapeDraw> blobs =
      CollectBlobShadows({&engine.activeScene(), &engine.persistentScene()}, Matrix4());
  ASSERT_EQ(blobs.size(), 2u);
  // Shadows are see-through as well, so the far one comes first although it was added second.
  EXPECT_EQ(blobs[0].viewDepth, 9);
  EXPECT_EQ(blobs[1].viewDepth, 3);
  const ShapeDraw& near = blobs[1];
  EXPECT_TRUE(near.seeThrough);
  EXPECT_EQ(near.mesh.kind, ShapeKind::Plane);
  EXPECT_EQ(near.instance.layer, static_cast<float>(kBlobLayer));
  Matrix4 model;
  std::copy(std::begin(near.instance.model), std::end(near.instance.model), model.m);
  Vector3 centre = model.TransformPoint({0, 0, 0});
  EXPECT_NEAR(centre.y, 2, 0.05f);  // at the feet, just above them
  // A shadow exactly level with the floor would flicker against it, so it must sit strictly above
  // the feet, by less than 0.05.
  EXPECT_GT(centre.y, 2);
  // The unit plane reaches 0.5 from its centre, so radius 0.5 means a scale of 1.
  EXPECT_NEAR(model.TransformPoint({0.5f, 0, 0}).x, 0.5f, 1e-5f);  // radius 0.5
}

// A piece of ShapeParticles stands in for an object with a Shape: it must be drawn exactly as one
// at its place, turned and scaled as it is, would be.
TEST_F(ShapeCollectorTest, APieceIsDrawnAsAShapeOnAnObjectInItsPlace) {
  struct Case {
    const char* name;
    ShapeKind kind;
    Color color;
    float scale;
  };
  // The rows cover an opaque colour with channels above 1, a capsule, whose mesh depends on its
  // proportions, and a see-through sphere with a scale other than 1.
  const Case cases[] = {
      {"Spark", ShapeKind::Box, {3, 1.8f, 0.5f, 1}, 1},
      {"Shell", ShapeKind::Capsule, {0.85f, 0.65f, 0.2f, 1}, 1},
      {"Explosion Smoke", ShapeKind::Sphere, {0.45f, 0.43f, 0.4f, 0.45f}, 2.35f},
  };
  // A moved and turned camera makes the depth depend on all three coordinates, so a mistake in one
  // of them cannot hide.
  Matrix4 view = Matrix4::View({1, 2, -3}, Quaternion::Euler(10, 20, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape* shape = Add(c.name, c.kind, {}, c.color, {0.2f, 0.5f, 0.2f});
    Transform& t = shape->transform();
    t.SetPosition({0.25f, 1.5f, 4});
    t.SetRotation(Quaternion::Euler(30, 200, 90));
    t.SetLocalScale(Vector3::One() * c.scale);
    ShapeParticles::Live live;
    live.piece.name = c.name;
    live.piece.kind = c.kind;
    live.piece.size = shape->size;
    live.piece.color = c.color;
    // Place and turn are read back from the transform rather than written out again, so both draws
    // start from the same floats.
    live.piece.position = t.position();
    live.piece.rotation = t.rotation();
    live.scale = c.scale;
    live.surface = shape->surface();
    ShapeDraw asShape, asPiece;
    ASSERT_TRUE(MakeShapeDraw(*shape, view, &asShape));
    ASSERT_TRUE(MakePieceDraw(live, view, &asPiece));
    EXPECT_TRUE(asPiece.mesh == asShape.mesh);
    EXPECT_EQ(asPiece.seeThrough, asShape.seeThrough);
    EXPECT_EQ(asPiece.viewDepth, asShape.viewDepth);
    // The instances must match byte for byte, with no tolerance, so both paths have to do their
    // arithmetic in the same order. A field added to the instance is covered without changing this
    // line.
    EXPECT_EQ(std::memcmp(&asPiece.instance, &asShape.instance, sizeof asShape.instance), 0);
  }
}

TEST_F(ShapeCollectorTest, PiecesAreCollectedWithTheShapesAndSortedAmongTheSeeThroughOnes) {
  Add("wall", ShapeKind::Box, {0, 0, 9});
  Add("glass", ShapeKind::Box, {0, 0, 5}, {0, 1, 0, 0.5f});
  auto* pieces = engine.CreateObject("Effects")->AddComponent<ShapeParticles>();
  // Adds a red piece; alpha decides whether it is opaque, see-through or not drawn at all.
  auto piece = [&](Vector3 at, float alpha) {
    ShapeParticles::Piece p;
    p.position = at;
    p.color = {1, 0, 0, alpha};
    pieces->Add(p);
  };
  piece({0, 0, 2}, 1);
  piece({0, 0, 7}, 0.5f);
  piece({0, 0, 3}, 0);  // faded out
  piece({0, 0, 1}, 0.5f);
  std::vector<float> depths;
  for (const ShapeDraw& d : Collect()) depths.push_back(d.viewDepth);
  // The opaque wall and piece come first, at 9 and 2. The glass at 5 then falls between the
  // see-through pieces at 7 and 1, so shapes and pieces share one sort. The piece at 3 has alpha 0
  // and is missing.
  EXPECT_EQ(depths, (std::vector<float>{9, 2, 7, 5, 1}));

  pieces->SetEnabled(false);
  // Turning the component off hides all its pieces at once and leaves the wall and the glass.
  EXPECT_EQ(Collect().size(), 2u);
  // The component is enabled again first, so that the inactive object alone must hide the pieces.
  pieces->SetEnabled(true);
  pieces->gameObject().SetActive(false);
  EXPECT_EQ(Collect().size(), 2u);
}

}  // namespace
}  // namespace gw
