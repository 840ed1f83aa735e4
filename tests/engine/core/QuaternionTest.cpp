#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << label;
}

// Euler angles are [pitch, yaw, roll] in degrees, applied roll first, then pitch, then yaw:
// yaw turns forward (+z) to the right (+x), pitch turns it down, roll turns right (+x) up.
TEST(QuaternionTest, EulerRotationsTurnTheAxesAsTheConventionSays) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, -90, 0}, Vector3::Forward(), -Vector3::Right()},
      {{90, 0, 0}, Vector3::Forward(), -Vector3::Up()},
      {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 0, -90}, Vector3::Right(), -Vector3::Up()},
      {{0, 0, 90}, Vector3::Forward(), Vector3::Forward()},
      // Combined: roll turns right up, which yaw then leaves alone; pitch turns forward down,
      // which yaw leaves alone too.
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
      {{90, 90, 0}, Vector3::Forward(), -Vector3::Up()},
      {{0, 90, 0}, Vector3::Right(), -Vector3::Forward()},
  };
  for (const Case& c : cases) {
    std::string label = "Euler(" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) +
                        ", " + std::to_string(c.euler.z) + ")";
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected, label);
  }
}

TEST(QuaternionTest, EulerAnglesReadBackWhatMadeTheRotationWrappedTo0To360) {
  struct Case {
    Vector3 given;
    Vector3 readBack;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},    {{0, 0, 30}, {0, 0, 30}},   {{0, 0, -30}, {0, 0, 330}},
      {{45, 0, 0}, {45, 0, 0}},        {{-30, 0, 0}, {330, 0, 0}}, {{0, 270, 0}, {0, 270, 0}},
      {{20, -100, 70}, {20, 260, 70}},
  };
  for (const Case& c : cases) {
    std::string label = "Euler(" + std::to_string(c.given.x) + ", " + std::to_string(c.given.y) +
                        ", " + std::to_string(c.given.z) + ")";
    ExpectNear(Quaternion::Euler(c.given).EulerAngles(), c.readBack, label);
  }
}

}  // namespace
}  // namespace gw
