#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace gw {

// A 4x4 matrix in column-major order, as OpenGL reads it. The world is left-handed like the
// engine's transforms (x right, y up, z forward); the projection below turns that into OpenGL's
// clip space.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  static Matrix4 Translation(Vector3 t);
  static Matrix4 Scale(Vector3 s);
  static Matrix4 Rotation(const Quaternion& q);
  // position * rotation * scale, the matrix of a transform.
  static Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
  // World to camera space for a camera at `position` looking along rotation * forward.
  static Matrix4 View(Vector3 position, const Quaternion& rotation);
  // Camera space (z forward) to clip space; `verticalFovDegrees` is the full vertical angle.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;  // with the perspective divide
};

}  // namespace gw
