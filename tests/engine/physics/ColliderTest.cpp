/*
 * Checks how sphere, box and capsule colliders turn their own fields and the transforms above them
 * into a world shape. The tests build objects with the fixture's helpers, set transforms and
 * fields, then compare ComputeWorldShape with hand-worked numbers or with a freshly made twin.
 * Others cover filling a collider through the registry and SetField, the tag and layer it takes
 * from its object, and ClosestPoint. Fields are written directly, with no call to announce the
 * change, so the next shape has to pick up the new value by itself.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gw {

// Declared by hand, so name, parameters and namespace must match the definition or the test won't
// link. Inside the anonymous namespace below it would name a different function.
void RegisterPhysicsComponents();

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Compares without tolerance: both shapes come from equal inputs through the same arithmetic, so
// even a last-bit difference points to a stale value that a tolerance could hide.
void ExpectSameShape(const WorldShape& actual, const WorldShape& expected, const char* what) {
  EXPECT_EQ(actual.center, expected.center) << what;
  EXPECT_EQ(actual.rotation, expected.rotation) << what;
  EXPECT_EQ(actual.halfExtents, expected.halfExtents) << what;
  EXPECT_EQ(actual.segmentA, expected.segmentA) << what;
  EXPECT_EQ(actual.segmentB, expected.segmentB) << what;
  EXPECT_EQ(actual.radius, expected.radius) << what;
}

class ColliderTest : public test::PhysicsFixture {};

// The lossy scale is (2, 3, 1), so the radius is 0.5 * 3 = 1.5. In y, the local position 1 plus
// the offset 1 gives 2, which the parent's 3 turns into 6; the parent's own x of 10 is added
// unscaled.
TEST_F(ColliderTest, SphereGrowsWithTheLargestAxisOfItsLossyScale) {
  GameObject* parent = engine.CreateObject("Parent");
  parent->transform().SetLocalScale({1, 3, 1});
  parent->transform().SetLocalPosition({10, 0, 0});
  auto* ball = Ball("Ball", {0, 1, 0}, 0.5f, false, parent);
  ball->transform().SetLocalScale({2, 1, 1});
  ball->center = {0, 1, 0};
  WorldShape shape = ball->ComputeWorldShape();
  EXPECT_FLOAT_EQ(shape.radius, 1.5f);
  ExpectNear(shape.center, {10, 6, 0}, "centre: parent scale applies to position and offset");
}

TEST_F(ColliderTest, CapsuleLiesAlongItsDirectionAxis) {
  struct Case {
    int direction;
    Vector3 expectedEnd;
  };
  // Each end lies 4 / 2 - 0.5 = 1.5 from the centre. Direction 7 names no axis and must fall back
  // to y, the same result as 1.
  for (Case c : {Case{0, {1.5f, 0, 0}}, Case{1, {0, 1.5f, 0}}, Case{2, {0, 0, 1.5f}},
                 Case{7, {0, 1.5f, 0}}}) {
    auto* capsule = Body<CapsuleCollider>("Capsule", {0, 0, 0});
    capsule->radius = 0.5f;
    capsule->height = 4;
    capsule->direction = c.direction;
    WorldShape shape = capsule->ComputeWorldShape();
    ExpectNear(shape.segmentB, c.expectedEnd, "end sphere centre: half height less the radius");
    ExpectNear(shape.segmentA, -c.expectedEnd, "other end");
  }
}

// Half the height less the radius is 0.5 - 1 = -0.5 here. It has to stop at zero, or the two ends
// would swap sides and leave a segment between them.
TEST_F(ColliderTest, ShortCapsuleIsASphere) {
  auto* capsule = Body<CapsuleCollider>("Capsule", {0, 2, 0});
  capsule->radius = 1;
  capsule->height = 1;
  WorldShape shape = capsule->ComputeWorldShape();
  ExpectNear(shape.segmentA, shape.segmentB, "no cylinder left");
  EXPECT_FLOAT_EQ(shape.radius, 1);
}

// Size times scale is (2, 2, -2), so one axis has its signs cancel and another stays negative. The
// half extents must come out positive either way.
TEST_F(ColliderTest, NegativeDesignerSizesReadAsTheirMagnitude) {
  auto* crate = Crate("Crate", {0, 0, 0}, {-2, 2, -2});
  crate->transform().SetLocalScale({-1, 1, 1});
  WorldShape shape = crate->ComputeWorldShape();
  ExpectNear(shape.halfExtents, {1, 1, 1}, "mirrored and negative sizes");
}

TEST_F(ColliderTest, DesignerFieldsConfigureATriggerAsASceneFileWould) {
  // Has to come before Create, which looks the type up by its name.
  RegisterPhysicsComponents();
  GameObject* object = engine.CreateObject("Zone");
  auto made = ComponentRegistry::Instance().Create("BoxCollider");
  ASSERT_NE(made, nullptr);
  auto* box = static_cast<BoxCollider*>(object->Attach(std::move(made)));
  ReadContext ctx;
  // SetField returns something that tests true when it refuses a value, so EXPECT_FALSE here means
  // the field was accepted.
  EXPECT_FALSE(SetField(*box, "isTrigger", true, ctx));
  EXPECT_FALSE(SetField(*box, "size", Json::array({4, 1, 4}), ctx));
  EXPECT_FALSE(SetField(*box, "center", Json::array({0, 0.5, 0}), ctx));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, (Vector3{4, 1, 4}));
  EXPECT_EQ(box->center, (Vector3{0, 0.5f, 0}));
  EXPECT_TRUE(SetField(*box, "radius", 1, ctx)) << "a box has no radius";
  EXPECT_TRUE(SetField(*box, "size", "big", ctx)) << "wrong type is refused";

  for (const char* type : {"SphereCollider", "CapsuleCollider"})
    EXPECT_TRUE(ComponentRegistry::Instance().Has(type)) << type;
}

TEST_F(ColliderTest, TagAndLayerAreTheObjects) {
  auto* ball = Ball("Zombie", {0, 0, 0}, 1);
  ball->gameObject().tag = "Flesh";
  ball->gameObject().layer = 13;
  EXPECT_EQ(ball->tag(), "Flesh");
  EXPECT_TRUE(ball->CompareTag("Flesh"));
  EXPECT_FALSE(ball->CompareTag("Player"));
  EXPECT_EQ(ball->layer(), 13);
}

TEST_F(ColliderTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
  auto* crate = Crate("Crate", {0, 0, 0}, {2, 2, 2});
  // Only x is outside the crate, so 5 is pulled back to the face at 1 while y keeps its 0.5.
  ExpectNear(crate->ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0}, "outside");
  ExpectNear(crate->ClosestPoint({0.2f, 0.5f, 0}), {0.2f, 0.5f, 0}, "inside");
}

// The shape is reused between calls while nothing it depends on changed; every change anywhere on
// the way up, or to the collider's own values, must show in the next call.
TEST_F(ColliderTest, ShapeFollowsEveryChangeUpItsParents) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* middle = engine.CreateObject("Middle");
  GameObject* elsewhere = engine.CreateObject("Elsewhere");
  elsewhere->transform().SetLocalPosition({0, 0, 40});
  middle->transform().SetParent(&root->transform());
  auto* crate = Crate("Crate", {1, 0, 0}, {1, 2, 3}, false, middle);
  auto* capsule = Body<CapsuleCollider>("Capsule", {0, 1, 0}, false, middle);
  auto* ball = Ball("Ball", {0, 0, 2}, 0.5f, false, middle);
  Transform& t = crate->transform();

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up, so their order matters: edits to the root come while middle still hangs
  // under it, and the move to the object at z = 40 comes before the parent is dropped.
  const Change changes[] = {
      {"root moved",
       [&] {
         root->transform().SetLocalPosition({5, 0, 0});
       }},
      {"root rotated",
       [&] {
         root->transform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
       }},
      {"middle scaled",
       [&] {
         middle->transform().SetLocalScale({2, 1, 1});
       }},
      {"own position",
       [&] {
         t.SetLocalPosition({1, 2, 3});
       }},
      {"own rotation",
       [&] {
         t.SetLocalRotation(Quaternion::Euler({30, 0, 0}));
       }},
      {"own scale",
       [&] {
         t.SetLocalScale({1, 1, 3});
       }},
      {"centre",
       [&] {
         crate->center = {0, 1, 0};
       }},
      {"size",
       [&] {
         crate->size = {4, 4, 4};
       }},
      {"reparented", [&] { middle->transform().SetParent(&elsewhere->transform()); }},
      {"parent dropped", [&] { middle->transform().SetParent(nullptr); }},
      {"capsule direction", [&] { capsule->direction = 0; }},
      {"capsule height", [&] { capsule->height = 5; }},
      // Each value the shape reads on its own, so that none of them goes unwatched.
      {"size along one axis", [&] { crate->size.y = 7; }},
      {"size along the last axis", [&] { crate->size.z = 0.5f; }},
      {"capsule radius", [&] { capsule->radius = 0.2f; }},
      {"ball radius", [&] { ball->radius = 3; }},
  };
  for (const Change& change : changes) {
    // These calls give each collider a shape to reuse. Without them the comparison after the
    // change could pass even if that change went unnoticed.
    crate->ComputeWorldShape();
    capsule->ComputeWorldShape();
    ball->ComputeWorldShape();
    change.apply();
    // Twins made now have nothing to reuse.
    auto* crateTwin =
        Crate("CrateTwin", t.localPosition(), crate->size, false, crate->gameObject().parent());
    crateTwin->transform().SetLocalRotation(t.localRotation());
    crateTwin->transform().SetLocalScale(t.localScale());
    crateTwin->center = crate->center;
    ExpectSameShape(crate->ComputeWorldShape(), crateTwin->ComputeWorldShape(), change.what);
    auto* capsuleTwin = Body<CapsuleCollider>("CapsuleTwin", capsule->transform().localPosition(),
                                              false, capsule->gameObject().parent());
    capsuleTwin->radius = capsule->radius;
    capsuleTwin->height = capsule->height;
    capsuleTwin->direction = capsule->direction;
    ExpectSameShape(capsule->ComputeWorldShape(), capsuleTwin->ComputeWorldShape(), change.what);
    // Position, radius and parent are enough for the ball's twin, as no change in the list touches
    // its rotation, scale or centre. A new change to one of those must be copied here too.
    auto* ballTwin = Ball("BallTwin", ball->transform().localPosition(), ball->radius, false,
                          ball->gameObject().parent());
    ExpectSameShape(ball->ComputeWorldShape(), ballTwin->ComputeWorldShape(), change.what);
  }
}

}  // namespace
}  // namespace gw
