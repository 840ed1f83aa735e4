#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// The turn about an axis of unit length, which normalising would leave exactly as it is.
[[gnu::always_inline]] inline Quaternion TurnAboutUnitAxis(float degrees, Vector3 unitAxis) {
  float half = degrees * kDegToRad * 0.5f;
  // No turn, the common case of an Euler angle: the sine of a zero of either sign is that zero.
  if (half == 0) return {unitAxis.x * half, unitAxis.y * half, unitAxis.z * half, 1};
  float s = std::sin(half);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  return TurnAboutUnitAxis(degrees, axis.Normalized());
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  // Bit for bit what the three AngleAxis turns give, without normalising the unit axes. A turn
  // about a unit axis has zeros in two of its parts, and a zero angle leaves only w = 1; the
  // products below drop those terms. With finite angles, adding a signed zero to a sum that has
  // a term other than zero leaves it as it is, and a sum of zeros only, with a term of each sign,
  // is +0; so the parts that come out zero are +0, whatever the signs of the zero angles. Posing
  // and looking turn mostly about one or two axes.
  Quaternion turnPitch = TurnAboutUnitAxis(pitch, Vector3::Right());
  float yawHalf = yaw * kDegToRad * 0.5f, rollHalf = roll * kDegToRad * 0.5f;
  if (rollHalf == 0 && std::isfinite(turnPitch.x) && std::isfinite(yawHalf)) {
    if (yawHalf == 0)
      return turnPitch.x == 0 ? Identity() : Quaternion(turnPitch.x, 0, 0, turnPitch.w);
    Quaternion turnYaw = TurnAboutUnitAxis(yaw, Vector3::Up());
    if (turnPitch.x == 0) return {0, turnYaw.y, 0, turnYaw.w};
    // Each part is a single product here; one that would underflow to zero takes the full path.
    Quaternion q(turnYaw.w * turnPitch.x, turnYaw.y * turnPitch.w, -(turnYaw.y * turnPitch.x),
                 turnYaw.w * turnPitch.w);
    if (q.x != 0 && q.y != 0 && q.z != 0 && q.w != 0) return q;
  }
  return TurnAboutUnitAxis(yaw, Vector3::Up()) * turnPitch *
         TurnAboutUnitAxis(roll, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): yaw about Y, then pitch about X, then roll about Z.
  float sinPitch = 2.0f * (w * x - y * z);
  sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) > 0.9999f) {
    yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    roll = 0;
  } else {
    yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
          WrapDegrees(roll * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-9f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
  (void)up;  // the view never rolls
  return Euler(pitch, yaw, 0);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace gw
