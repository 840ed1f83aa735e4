#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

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
  struct Write {
    const char* what;
    std::function<void()> apply;
  };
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

}  // namespace
}  // namespace gw
