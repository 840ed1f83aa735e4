#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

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

// Euler and AngleAxis take shortcuts (unit axes, zero angles), and replays depend on them giving
// the very same bits as the plain formula, signed zeros included.
void ExpectSameBits(const Quaternion& got, const Quaternion& want, const std::string& label) {
  const float g[] = {got.x, got.y, got.z, got.w};
  const float w[] = {want.x, want.y, want.z, want.w};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g[k], w[k]) << label << " component " << k;
    EXPECT_EQ(std::signbit(g[k]), std::signbit(w[k])) << label << " component " << k;
  }
}

TEST(QuaternionTest, TurnsAreBitForBitThePlainFormula) {
  auto turn = [](float degrees, Vector3 axis) {
    float half = degrees * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
    Vector3 n = axis.Normalized();
    return Quaternion(n.x * std::sin(half), n.y * std::sin(half), n.z * std::sin(half),
                      std::cos(half));
  };
  const float angles[][3] = {{0, 0, 0},     {-0.0f, 0, -0.0f}, {30, 0, 0},      {0, -45, 0},
                             {0, 0, 12.5f}, {-90, 0, 0},       {10, 200, -70},  {-0.0f, 90, 0},
                             {359, -1, 0},  {1e-30f, 0, 0},    {-12, 0, -0.0f}, {180, 180, 180}};
  for (const auto& a : angles) {
    std::string label = std::to_string(a[0]) + " " + std::to_string(a[1]) + " " +
                        std::to_string(a[2]) + (std::signbit(a[0]) ? " (-0 pitch)" : "");
    ExpectSameBits(
        Quaternion::Euler(a[0], a[1], a[2]),
        turn(a[1], Vector3::Up()) * turn(a[0], Vector3::Right()) * turn(a[2], Vector3::Forward()),
        "Euler " + label);
    for (Vector3 axis : {Vector3::Up(), Vector3::Right(), Vector3(1, -2, 0.5f)})
      ExpectSameBits(Quaternion::AngleAxis(a[0], axis), turn(a[0], axis), "AngleAxis " + label);
  }
  // Every mix of zero angles of either sign with turns small enough to underflow, ordinary and
  // large, positive and negative, about each axis: Euler drops the zero terms only where that
  // changes no bit.
  const float values[] = {0,      -0.0f, 1e-45f, -3e-39f, 1e-30f, -1e-20f, 2e-6f, 0.3f,
                          -12.5f, 45,    -90,    179.99f, 180,    -270,    359,   1e6f};
  for (float pitch : values)
    for (float yaw : values)
      for (float roll : values) {
        Quaternion want = turn(yaw, Vector3::Up()) * turn(pitch, Vector3::Right()) *
                          turn(roll, Vector3::Forward());
        ExpectSameBits(Quaternion::Euler(pitch, yaw, roll), want,
                       "Euler " + std::to_string(pitch) + (std::signbit(pitch) ? "-" : "+") + " " +
                           std::to_string(yaw) + (std::signbit(yaw) ? "-" : "+") + " " +
                           std::to_string(roll) + (std::signbit(roll) ? "-" : "+"));
      }
}
}  // namespace
}  // namespace gw
