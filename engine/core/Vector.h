/*
 * Small float vectors passed by value, used for positions, directions and scales. Operators return
 * new vectors, except += and -=, which write to their left side. Functions that divide by a length
 * check first that it is not close to zero.
 */
#pragma once

#include <cmath>

namespace gw {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  // Compares each component exactly, with no tolerance, so results that differ by rounding are
  // unequal.
  constexpr bool operator==(const Vector3&) const = default;
  // x, y or z by number, for the loops of tests made along each axis in turn.
  constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(Right(), Up()) is Forward(), and swapping them
  // gives its negative.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, as for a scale per axis; Dot gives the scalar product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float Length() const { return std::sqrt(Dot(*this, *this)); }
  // Saves the square root; a limit compared with it must be squared as well.
  float SqrLength() const { return Dot(*this, *this); }
  // (3,0,4) has length 5 and becomes (0.6,0,0.8). A length of 1e-6 or less gives the zero vector,
  // so callers can't count on a unit result.
  Vector3 Normalized() const {
    float len = Length();
    return len > 1e-6f ? *this / len : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // With a step of 3 towards (10,0,0), (0,0,0) moves to (3,0,0), while (9,0,0) lands exactly on
  // the target and does not overshoot. The second test keeps d / len from dividing by almost
  // nothing when maxStep is smaller still.
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float len = d.Length();
    return len <= maxStep || len < 1e-6f ? to : from + d / len * maxStep;
  }
  // t is not clamped: going from 2 to 4, t = 1.5 gives 5.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

}  // namespace gw
