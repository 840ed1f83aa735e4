#pragma once

#include <optional>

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
inline bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
  return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
         a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
         a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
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

// Closest points, used by the tests above and handy for callers.
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
Vector3 ClosestPoint(const WorldShape& shape, Vector3 p);

}  // namespace gw
