#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace gw {

// A collider's volume in world space, computed afresh for each query from its transform
// (position, rotation, lossy scale). Boxes stay oriented; a non-uniform scale under a rotated
// parent is approximated by scaling the box's own axes.
struct WorldShape {
  enum class Kind { Sphere, Box, Capsule };

  Kind kind = Kind::Sphere;
  Vector3 center;
  float radius = 0;              // sphere, capsule
  Quaternion rotation;           // box
  Vector3 halfExtents;           // box
  Vector3 segmentA, segmentB;    // capsule: the centres of its two end spheres
  Vector3 boundsMin, boundsMax;  // axis-aligned bounds, for quick rejection

  static WorldShape Sphere(Vector3 center, float radius);
  static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
  static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
};

struct RayIntersection {
  float distance = 0;
  Vector3 normal;
};

// Whether the two shapes' axis-aligned bounds meet: the quick rejection before the exact tests,
// inline for the loops that try many pairs.
inline bool BoundsOverlap(Vector3 aMin, Vector3 aMax, Vector3 bMin, Vector3 bMax) {
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
         aMin.z <= bMax.z && bMin.z <= aMax.z;
}
inline bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
  return BoundsOverlap(a.boundsMin, a.boundsMax, b.boundsMin, b.boundsMax);
}

// Whether a ray from `origin` along the unit vector `direction` can reach the shape's bounds
// within `maxDistance` at all: most shapes a ray is tested against lie off its way, and the bounds
// say so for less than the exact test costs (IntersectRay asks this first; a caller trying many
// shapes may ask before the call). The bounds are widened a little so that rounding never turns
// away a ray the exact test would let hit.
inline bool RayMayReachBounds(const WorldShape& shape, Vector3 origin, Vector3 direction,
                              float maxDistance) {
  constexpr float kPad = 1e-3f;
  float tEnter = 0, tExit = maxDistance;
  // One axis's slab; whether the ray can still be inside the bounds after it. Written out per
  // axis rather than looped over them: the compiler keeps a loop over the axes as a loop, with a
  // counter and a jump per axis, in the query loops that try every collider.
  auto slab = [&](float o, float d, float boundMin, float boundMax) {
    float lo = boundMin - kPad, hi = boundMax + kPad;
    if (std::fabs(d) < 1e-9f) return !(o < lo || o > hi);
    float t1 = (lo - o) / d, t2 = (hi - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    return !(tEnter > tExit);
  };
  return slab(origin.x, direction.x, shape.boundsMin.x, shape.boundsMax.x) &&
         slab(origin.y, direction.y, shape.boundsMin.y, shape.boundsMax.y) &&
         slab(origin.z, direction.z, shape.boundsMin.z, shape.boundsMax.z);
}

// True when the two volumes share a point (touching counts). Sphere and capsule pairs, and
// sphere or point against box, are exact; box against box uses separating axes; capsule against
// box converges on the closest points and is exact to a small tolerance.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Whether a point lies inside or on the volume.
bool Contains(const WorldShape& shape, Vector3 point);

// Where a ray from `origin` along the unit vector `direction` first enters the volume, within
// `maxDistance`. A ray that starts inside a volume does not hit it: a muzzle or a camera inside
// its own body must not shoot itself.
std::optional<RayIntersection> IntersectRay(const WorldShape& shape, Vector3 origin,
                                            Vector3 direction, float maxDistance);
// The same, for a caller that has just asked RayMayReachBounds with these very arguments and been
// told yes: the answer is IntersectRay's, without asking the bounds twice.
std::optional<RayIntersection> IntersectRayWithinBounds(const WorldShape& shape, Vector3 origin,
                                                        Vector3 direction, float maxDistance);

// Closest points, used by the tests above and handy for callers.
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
Vector3 ClosestPoint(const WorldShape& shape, Vector3 p);

}  // namespace gw
