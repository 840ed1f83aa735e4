#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// One row of a table of writes: what it does, for the failure message, and the write itself.
struct Write {
  const char* what;
  std::function<void()> apply;
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

// An object turned a quarter to the right (yaw 90) and scaled unevenly, so that a point that is
// scaled on the wrong axis, or scaled after the turn instead of before it, lands elsewhere.
TEST(TransformTest, PointsGoToTheWorldAndBackThroughPositionRotationAndUnevenScale) {
  GameObject object("Box");
  Transform& t = object.transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  t.SetLocalScale({2, 1, 4});
  struct Case {
    const char* label;
    Vector3 local;
    Vector3 world;
  };
  const Case cases[] = {
      {"origin", {0, 0, 0}, {1, 2, 3}},
      {"right: scaled by 2, turned to the back", {1, 0, 0}, {1, 2, 1}},
      {"up: unscaled, unturned", {0, 1, 0}, {1, 3, 3}},
      {"forward: scaled by 4, turned to the right", {0, 0, 1}, {5, 2, 3}},
      {"a mix", {0.5f, -2, 0.25f}, {2, 0, 2}},
  };
  for (const Case& c : cases) {
    ExpectNear(t.TransformPoint(c.local), c.world, c.label);
    ExpectNear(t.InverseTransformPoint(c.world), c.local, c.label);
  }
}

TEST(TransformTest, AChildTakesItsParentsPoseAndAWorldPositionSetOnItComesBack) {
  GameObject parent("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject* child = parent.AddChild(std::make_unique<GameObject>("Child"));
  child->transform().SetLocalPosition({0, 0, 1});
  child->transform().SetLocalScale({1, 3, 1});
  ExpectNear(child->transform().position(), {12, 0, 0}, "child position");
  ExpectNear(child->transform().lossyScale(), {2, 6, 2}, "child scale");
  ExpectNear(child->transform().forward(), {1, 0, 0}, "child forward");
  child->transform().SetPosition({10, 4, -6});
  ExpectNear(child->transform().localPosition(), {3, 2, 0}, "local position from a world one");
  ExpectNear(child->transform().position(), {10, 4, -6}, "world position kept");
}

class TransformStampTest : public ::testing::Test, public test::EngineFixture {};

// What is derived from a pose trusts the stamp to tell it of every change: each way there is to
// write a local pose or to move an object under another parent must move it.
TEST_F(TransformStampTest, EveryWriteOfThePoseAndEveryChangeOfParentMovesTheStamp) {
  GameObject* parent = engine.CreateObject("Parent");
  GameObject* other = engine.CreateObject("Other");
  other->transform().SetLocalPosition({3, 0, 0});
  GameObject* child = engine.CreateObject("Child", parent);
  Transform& t = child->transform();
  const Write writes[] = {
      {"SetLocalPosition",
       [&] {
         t.SetLocalPosition({1, 0, 0});
       }},
      {"SetLocalRotation", [&] { t.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
      {"SetLocalScale",
       [&] {
         t.SetLocalScale({2, 2, 2});
       }},
      {"SetLocalPositionAndRotation",
       [&] {
         t.SetLocalPositionAndRotation({0, 1, 0}, Quaternion::Euler(10, 0, 0));
       }},
      {"SetLocalPose",
       [&] {
         t.SetLocalPose({0, 0, 1}, Quaternion(), {1, 3, 1});
       }},
      {"SetPosition",
       [&] {
         t.SetPosition({5, 5, 5});
       }},
      {"SetRotation", [&] { t.SetRotation(Quaternion::Euler(0, 0, 45)); }},
      {"Translate",
       [&] {
         t.Translate({0, 1, 0});
       }},
      {"Rotate",
       [&] {
         t.Rotate({0, 90, 0});
       }},
      {"LookAt",
       [&] {
         t.LookAt({-20, 0, 0});
       }},
      {"moved under another parent", [&] { t.SetParent(&other->transform()); }},
      {"moved to the scene root", [&] { t.SetParent(nullptr); }},
      {"moved back under a parent", [&] { child->SetParent(parent); }},
  };
  for (const Write& write : writes) {
    uint64_t before = t.changeStamp();
    t.position();
    t.worldPose();
    EXPECT_EQ(t.changeStamp(), before) << write.what << ": reading is no change";
    write.apply();
    EXPECT_NE(t.changeStamp(), before) << write.what;
  }
  EXPECT_EQ(t.parent(), &parent->transform()) << "the moves above all took place";
}

// The pose composed afresh from the local poses up the parents, as a kept pose must equal it.
WorldPose ComposedUpTheParents(const Transform& t) {
  WorldPose local{t.localPosition(), t.localRotation(), t.localScale()};
  const Transform* p = t.parent();
  if (!p) return local;
  WorldPose up = ComposedUpTheParents(*p);
  return {up.position + up.rotation * Vector3::Scale(up.scale, local.position),
          up.rotation * local.rotation, Vector3::Scale(up.scale, local.scale)};
}

void ExpectSameBits(Vector3 a, Vector3 b, const char* what) {
  EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << what;
}

// A kept world pose is asked for, then something up the chain changes: every object below must
// see the change at once, to the bit, however its pose is asked for.
TEST_F(TransformStampTest, AKeptWorldPoseFollowsEveryChangeUpItsParents) {
  GameObject* grand = engine.CreateObject("Grand");
  GameObject* parent = engine.CreateObject("Parent", grand);
  GameObject* child = engine.CreateObject("Child", parent);
  GameObject* other = engine.CreateObject("Other");
  other->transform().SetLocalPose({-4, 1, 2}, Quaternion::Euler(0, -60, 10), {1, 2, 1});
  Transform& g = grand->transform();
  Transform& p = parent->transform();
  Transform& c = child->transform();
  g.SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
  p.SetLocalPose({0, 1, 0}, Quaternion::Euler(20, 0, 0), {1, 0.5f, 1});
  c.SetLocalPose({0, 0, 2}, Quaternion::Euler(0, 0, 45), {3, 1, 1});
  const Write writes[] = {
      {"the grandparent moves",
       [&] {
         g.SetLocalPosition({5, 0, 0});
       }},
      {"the grandparent turns", [&] { g.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"the grandparent grows",
       [&] {
         g.SetLocalScale({1, 4, 1});
       }},
      {"the parent moves in the world",
       [&] {
         p.SetPosition({0, 0, 9});
       }},
      {"the parent turns",
       [&] {
         p.Rotate({0, 15, 0});
       }},
      {"the child moves",
       [&] {
         c.Translate({1, 1, 1});
       }},
      {"the parent goes under another object", [&] { p.SetParent(&other->transform()); }},
      {"the parent goes to the scene root", [&] { parent->SetParent(nullptr); }},
      {"the child goes under the grandparent", [&] { c.SetParent(&g); }},
      {"the child comes back under the parent", [&] { child->SetParent(parent); }},
      {"the parent comes back under the grandparent", [&] { p.SetParent(&g); }},
  };
  for (const Write& write : writes) {
    c.worldPose();  // keep every pose up the chain
    write.apply();
    WorldPose want = ComposedUpTheParents(c);
    ExpectSameBits(c.position(), want.position, write.what);
    ExpectSameBits(c.lossyScale(), want.scale, write.what);
    EXPECT_TRUE(c.rotation() == want.rotation) << write.what;
    ExpectSameBits(c.TransformPoint({1, 2, 3}),
                   want.position + want.rotation * Vector3::Scale(want.scale, {1, 2, 3}),
                   write.what);
    ExpectSameBits(p.position(), ComposedUpTheParents(p).position, write.what);
  }
}

}  // namespace
}  // namespace gw
