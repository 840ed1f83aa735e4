#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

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
  t.localPosition = {1, 2, 3};
  t.localRotation = Quaternion::Euler(0, 90, 0);
  t.localScale = {2, 1, 4};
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
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localRotation = Quaternion::Euler(0, 90, 0);
  parent.transform().localScale = {2, 2, 2};
  GameObject* child = parent.AddChild(std::make_unique<GameObject>("Child"));
  child->transform().localPosition = {0, 0, 1};
  child->transform().localScale = {1, 3, 1};
  ExpectNear(child->transform().position(), {12, 0, 0}, "child position");
  ExpectNear(child->transform().lossyScale(), {2, 6, 2}, "child scale");
  ExpectNear(child->transform().forward(), {1, 0, 0}, "child forward");
  child->transform().SetPosition({10, 4, -6});
  ExpectNear(child->transform().localPosition, {3, 2, 0}, "local position from a world one");
  ExpectNear(child->transform().position(), {10, 4, -6}, "world position kept");
}

}  // namespace
}  // namespace gw
