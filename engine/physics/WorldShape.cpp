/*
 * Builds world-space spheres, oriented boxes and capsules, and answers overlap, containment,
 * closest-point and ray questions about them. The three factories clean up their input and store
 * axis-aligned bounds with the shape; the tests count on those bounds, on a unit rotation and on
 * non-negative radii and half extents. Overlaps and IntersectRay reject by the bounds first, then
 * pick a helper by kind. Round shapes are treated as a core point or segment plus a radius, boxes
 * by clamping in their own frame or by separating axes. Nothing is kept between calls.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw {
namespace {

// Where it is compared with a squared length, a segment counts as a single point once it is about
// 0.001 units long or shorter.
constexpr float kEpsilon = 1e-6f;

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vector3 Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The axes have unit length only because the box's rotation does; the projections in BoxVsBox and
// the bounds in Box depend on it.
void BoxAxes(const WorldShape& box, Vector3 axes[3]) {
  axes[0] = box.rotation * Vector3::Right();
  axes[1] = box.rotation * Vector3::Up();
  axes[2] = box.rotation * Vector3::Forward();
}

// Closest points between segments p1-q1 and p2-q2.
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                             Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  // Both segments are points, so neither a nor e may be divided by below.
  if (a <= kEpsilon && e <= kEpsilon) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single closest pair and a denominator near zero; s = 0 then
      // serves as a start, and t is worked out from it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, s no longer fits it and is solved again
      // for that end. From (0,0,0)-(4,0,0) and (1,2,0)-(1,5,0): s = 36/144 = 0.25, t = -6/9,
      // clamped to 0, and s = 4/16 = 0.25 again, giving (1,0,0) and (1,2,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ClosestPointOnBox(const WorldShape& box, Vector3 p) {
  Vector3 local = box.rotation.Inverse() * (p - box.center);
  Vector3 h = box.halfExtents;
  Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                  std::clamp(local.z, -h.z, h.z)};
  return box.center + box.rotation * clamped;
}

// Measured in the box's own frame, so that a point inside is at exactly 0 whatever the rotation.
float SqrDistanceToBox(const WorldShape& box, Vector3 p) {
  Vector3 local = box.rotation.Inverse() * (p - box.center);
  Vector3 h = box.halfExtents;
  // What is left on each axis beyond the box's face, zero between the faces. With half extents of
  // 1, a local point (3, 0.5, -2) leaves (2, 0, -1), a squared distance of 5.
  Vector3 outside{local.x - std::clamp(local.x, -h.x, h.x),
                  local.y - std::clamp(local.y, -h.y, h.y),
                  local.z - std::clamp(local.z, -h.z, h.z)};
  return outside.SqrLength();
}

bool SphereVsSphere(Vector3 c1, float r1, Vector3 c2, float r2) {
  float r = r1 + r2;
  return (c1 - c2).SqrLength() <= r * r;
}

bool SphereVsBox(Vector3 c, float r, const WorldShape& box) {
  return SqrDistanceToBox(box, c) <= r * r;
}

bool CapsuleVsCapsule(const WorldShape& a, const WorldShape& b) {
  Vector3 c1, c2;
  ClosestPointsOfSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, c1, c2);
  return SphereVsSphere(c1, a.radius, c2, b.radius);
}

// Alternating projections between the segment and the box converge on their closest points
// (both are convex); a handful of rounds is plenty at game scales.
bool SegmentVsBox(Vector3 a, Vector3 b, float r, const WorldShape& box) {
  Vector3 p = (a + b) * 0.5f;
  for (int i = 0; i < 24; ++i) {
    // Any point of the segment within the radius settles the answer, so an overlap usually ends
    // the loop early.
    if (SqrDistanceToBox(box, p) <= r * r) return true;
    Vector3 next = ClosestPointOnSegment(a, b, ClosestPointOnBox(box, p));
    if ((next - p).SqrLength() < 1e-12f) break;
    p = next;
  }
  // The rounds approach the closest point without necessarily reaching it; the small slack keeps a
  // touching pair from being missed, at the price of accepting gaps of up to 0.0001.
  return std::sqrt(SqrDistanceToBox(box, p)) <= r + 1e-4f;
}

// Separating-axis test for two oriented boxes.
bool BoxVsBox(const WorldShape& a, const WorldShape& b) {
  Vector3 au[3], bu[3];
  BoxAxes(a, au);
  BoxAxes(b, bu);
  float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float rot[3][3], absRot[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = Vector3::Dot(au[i], bu[j]);
      absRot[i][j] = std::fabs(rot[i][j]) + kEpsilon;  // parallel edges give a null cross axis
    }
  // The offset is expressed in a's axes once, and the later projections are built from t and rot.
  // For aligned boxes with half extents of 0.5 and centres 1.5 apart along x, t[0] = 1.5 exceeds
  // 0.5 + 0.5, so the first axis already separates them.
  Vector3 d = b.center - a.center;
  float t[3] = {Vector3::Dot(d, au[0]), Vector3::Dot(d, au[1]), Vector3::Dot(d, au[2])};
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j];
    float proj = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
    if (std::fabs(proj) > ra + eb[j]) return false;
  }
  // The nine cross products of an edge of a with an edge of b. They are not normalised: both sides
  // of the comparison scale with the axis length, so the result is the same.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
      float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
      float proj = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
      if (std::fabs(proj) > ra + rb) return false;
    }
  }
  return true;
}

// Needs a unit `dir`, which lets the quadratic drop its leading factor. From (0,0,-5) along +z to
// a unit sphere at the origin: b = -5, cc = 24, disc = 1, so the nearer root is 5 - 1 = 4.
std::optional<float> RayVsSphere(Vector3 o, Vector3 dir, Vector3 c, float r) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, dir);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0) return std::nullopt;  // starts inside
  if (b > 0) return std::nullopt;    // points away
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  return -b - std::sqrt(disc);
}

std::optional<RayIntersection> RayVsBox(const WorldShape& box, Vector3 o, Vector3 dir) {
  // Rotating the ray into the box's frame keeps lengths, so the distance found there holds in
  // world space too.
  Quaternion inv = box.rotation.Inverse();
  Vector3 lo = inv * (o - box.center);
  Vector3 ld = inv * dir;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  // One axis's slab; whether the ray can still meet the box after it. Each axis named by its
  // member: a loop over axis numbers stays a loop, each coordinate picked by comparing the number.
  auto slab = [&](int i, float Vector3::*axis) {
    float origin = lo.*axis, d = ld.*axis, h = box.halfExtents.*axis;
    // A ray parallel to the slab never crosses its faces: it is either between them all along or
    // misses, and dividing by d is avoided.
    if (std::fabs(d) < 1e-9f) return !(origin < -h || origin > h);
    float t1 = (-h - origin) / d, t2 = (h - origin) / d;
    float sign = -1;
    // Going towards negative coordinates, the ray enters by the positive face, so the normal's
    // sign flips. With h = 1, origin 5 and d = -1, the crossings 6 and 4 are swapped and the entry
    // is at 4.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    return !(tEnter > tExit);
  };
  if (!slab(0, &Vector3::x) || !slab(1, &Vector3::y) || !slab(2, &Vector3::z)) return std::nullopt;
  if (enterAxis < 0 || tEnter < 0) return std::nullopt;  // starts inside, or the box is behind
  Vector3 localNormal{enterAxis == 0 ? enterSign : 0, enterAxis == 1 ? enterSign : 0,
                      enterAxis == 2 ? enterSign : 0};
  return RayIntersection{tEnter, box.rotation * localNormal};
}

std::optional<RayIntersection> RayVsCapsule(const WorldShape& cap, Vector3 o, Vector3 dir) {
  // Must come first: from inside the cylinder part the ray could still meet an end sphere from
  // outside that sphere, and that would be reported as a hit.
  if (Contains(cap, o)) return std::nullopt;
  std::optional<RayIntersection> best;
  auto consider = [&](float t, Vector3 normal) {
    if (t >= 0 && (!best || t < best->distance)) best = RayIntersection{t, normal.Normalized()};
  };
  for (Vector3 end : {cap.segmentA, cap.segmentB})
    if (auto t = RayVsSphere(o, dir, end, cap.radius)) consider(*t, o + dir * *t - end);
  // The side of the cylinder between the end spheres.
  Vector3 ba = cap.segmentB - cap.segmentA, oa = o - cap.segmentA;
  float baba = Vector3::Dot(ba, ba);
  // With the two ends together the end spheres already are the whole shape.
  if (baba > kEpsilon) {
    float bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
    float k2 = baba - bard * bard;
    float k1 = baba * Vector3::Dot(oa, dir) - baoa * bard;
    float k0 = baba * Vector3::Dot(oa, oa) - baoa * baoa - cap.radius * cap.radius * baba;
    float h = k1 * k1 - k2 * k0;
    // A small k2 means a ray nearly parallel to the axis, which is left to the end spheres; a
    // negative h means it passes the infinite cylinder by.
    if (k2 > kEpsilon && h >= 0) {
      float t = (-k1 - std::sqrt(h)) / k2;
      // Position along the axis, scaled by baba, so 0 and baba are the two ends. For the segment
      // (0,0,0)-(0,2,0) with radius 0.5 and a ray from (-3,1,0) along +x, t = (12 - 2) / 4 = 2.5
      // and y = 2, inside 0 to 4.
      float y = baoa + t * bard;
      if (y > 0 && y < baba) {
        Vector3 p = o + dir * t;
        consider(t, p - (cap.segmentA + ba * (y / baba)));
      }
    }
  }
  return best;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::fabs(radius);
  Vector3 r{s.radius, s.radius, s.radius};
  s.boundsMin = center - r;
  s.boundsMax = center + r;
  return s;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // Normalised before BoxAxes reads it, or the bounds below would be scaled wrongly.
  s.rotation = rotation.Normalized();
  s.halfExtents = Abs(halfExtents);
  Vector3 axes[3];
  BoxAxes(s, axes);
  // Each axis adds its full extent whichever way it points. Half extents (1,2,3) turned a quarter
  // about y reach (3,2,1).
  Vector3 reach = Abs(axes[0]) * s.halfExtents.x + Abs(axes[1]) * s.halfExtents.y +
                  Abs(axes[2]) * s.halfExtents.z;
  s.boundsMin = center - reach;
  s.boundsMax = center + reach;
  return s;
}

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.segmentA = a;
  s.segmentB = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(radius);
  Vector3 r{s.radius, s.radius, s.radius};
  s.boundsMin = Min(a, b) - r;
  s.boundsMax = Max(a, b) + r;
  return s;
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = Vector3::Dot(ab, ab);
  // Avoids dividing by zero, and lets a capsule with coinciding ends act as a sphere.
  if (len2 <= kEpsilon) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 p) {
  auto roundShape = [&](Vector3 core) {
    Vector3 d = p - core;
    float len = d.Length();
    // A point within the radius is its own closest point; beyond it len is above zero, so the
    // division holds.
    return len <= shape.radius ? p : core + d / len * shape.radius;
  };
  switch (shape.kind) {
    case WorldShape::Kind::Sphere:
      return roundShape(shape.center);
    case WorldShape::Kind::Capsule:
      return roundShape(ClosestPointOnSegment(shape.segmentA, shape.segmentB, p));
    case WorldShape::Kind::Box:
      return ClosestPointOnBox(shape, p);
  }
  return p;
}

bool Contains(const WorldShape& shape, Vector3 point) {
  switch (shape.kind) {
    case WorldShape::Kind::Sphere:
      return (point - shape.center).SqrLength() <= shape.radius * shape.radius;
    case WorldShape::Kind::Capsule: {
      Vector3 core = ClosestPointOnSegment(shape.segmentA, shape.segmentB, point);
      return (point - core).SqrLength() <= shape.radius * shape.radius;
    }
    case WorldShape::Kind::Box:
      // Comparing with exactly 0 works because clamping returns an inside coordinate unchanged.
      return SqrDistanceToBox(shape, point) == 0;
  }
  return false;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (!BoundsOverlap(a, b)) return false;
  using K = WorldShape::Kind;
  // Order the pair so that each combination is handled once.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlaps(b, a);
  // From here a's kind is not after b's in the enum's order of sphere, box, capsule, so a capsule
  // against a box arrives as box against capsule. Reordering the enum would break these cases.
  if (a.kind == K::Sphere && b.kind == K::Sphere)
    return SphereVsSphere(a.center, a.radius, b.center, b.radius);
  if (a.kind == K::Sphere && b.kind == K::Box) return SphereVsBox(a.center, a.radius, b);
  if (a.kind == K::Sphere && b.kind == K::Capsule) {
    Vector3 core = ClosestPointOnSegment(b.segmentA, b.segmentB, a.center);
    return SphereVsSphere(a.center, a.radius, core, b.radius);
  }
  if (a.kind == K::Box && b.kind == K::Box) return BoxVsBox(a, b);
  if (a.kind == K::Box && b.kind == K::Capsule)
    return SegmentVsBox(b.segmentA, b.segmentB, b.radius, a);
  return CapsuleVsCapsule(a, b);
}

std::optional<RayIntersection> IntersectRay(const WorldShape& shape, Vector3 origin,
                                            Vector3 direction, float maxDistance) {
  if (!RayMayReachBounds(shape, origin, direction, maxDistance)) return std::nullopt;
  return IntersectRayWithinBounds(shape, origin, direction, maxDistance);
}

std::optional<RayIntersection> IntersectRayWithinBounds(const WorldShape& shape, Vector3 origin,
                                                        Vector3 direction, float maxDistance) {
  std::optional<RayIntersection> hit;
  switch (shape.kind) {
    case WorldShape::Kind::Sphere:
      if (auto t = RayVsSphere(origin, direction, shape.center, shape.radius))
        hit = RayIntersection{*t, (origin + direction * *t - shape.center).Normalized()};
      break;
    case WorldShape::Kind::Box:
      hit = RayVsBox(shape, origin, direction);
      break;
    case WorldShape::Kind::Capsule:
      hit = RayVsCapsule(shape, origin, direction);
      break;
  }
  // Written as a negation so that a distance that is not a number is turned away as well.
  if (hit && !(hit->distance <= maxDistance)) return std::nullopt;
  return hit;
}

}  // namespace gw
