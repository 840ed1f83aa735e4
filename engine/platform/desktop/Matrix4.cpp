/*
 * Builds the transform, view and projection matrices and combines them. The builders start from
 * the identity a new Matrix4 holds and set just the entries that differ. Points are column
 * vectors, so the right-hand factor of a product acts first: Perspective * View * TRS takes a
 * model point to clip space.
 */
#include "engine/platform/desktop/Matrix4.h"

#include <cmath>
#include <numbers>

namespace gw {

Matrix4 Matrix4::Translation(Vector3 t) {
  Matrix4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
  Matrix4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Matrix4 Matrix4::Rotation(const Quaternion& q) {
  // Columns are the rotated axes, so the matrix agrees with Quaternion * Vector3.
  Matrix4 r;
  Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
  }
  return r;
}

Matrix4 Matrix4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
  Matrix4 r = Rotation(rotation);
  float s[3] = {scale.x, scale.y, scale.z};
  // Scaling the columns equals Rotation * Scale: the scale acts along the object's own axes,
  // before the turn.
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.at(row, c) *= s[c];
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

Matrix4 Matrix4::View(Vector3 position, const Quaternion& rotation) {
  // The inverse of a rigid transform: the transposed rotation, then the moved origin.
  Matrix4 rot = Rotation(rotation);
  Matrix4 r;
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) r.at(row, c) = rot.at(c, row);
  // The turned, negated position sends the camera itself to the origin. An unrotated camera at z =
  // -5 gets +5 here, so the world's origin lies at depth 5.
  Vector3 t{-position.x, -position.y, -position.z};
  for (int row = 0; row < 3; ++row)
    r.at(row, 3) = r.at(row, 0) * t.x + r.at(row, 1) * t.y + r.at(row, 2) * t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip,
                             float farClip) {
  // Dividing by 360 rather than 180 halves the angle: 90 degrees gives tan(45) and f = 1.
  float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // Camera space looks along +z; OpenGL's clip w is that depth, and near..far maps to -1..1.
  r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  // With near 1 and far 3 the two entries are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3
  // gives (6 - 3) / 3 = 1. The clip distances must differ.
  r.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
  r.at(3, 2) = 1;
  // Clears the identity's 1, which would otherwise be added to the depth in w.
  r.at(3, 3) = 0;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
      r.at(row, c) = sum;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  float v[4] = {p.x, p.y, p.z, 1};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += at(row, k) * v[k];
  // A point in the camera's plane has w near 0; it is left undivided rather than sent to infinity.
  float w = std::fabs(out[3]) > 1e-12f ? out[3] : 1.0f;
  return {out[0] / w, out[1] / w, out[2] / w};
}

}  // namespace gw
