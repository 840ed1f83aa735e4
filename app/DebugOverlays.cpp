/*
 * Turns the world's colliders and navigation mesh into coloured lines and triangles for DebugDraw.
 * InstallDebugOverlays registers one drawing function per overlay name, and each appends to the
 * Geometry it is handed. Both look up their source in the world on every call and add nothing when
 * it is absent, so they hold no pointers or other state between calls.
 */
#include "app/DebugOverlays.h"

#include <cmath>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/ai/AiNavigation.h"

namespace gw {
namespace {

constexpr Color kSolid{1, 0.55f, 0.1f, 1};
constexpr Color kTrigger{0.2f, 1, 0.3f, 1};
constexpr Color kOther{1, 1, 1, 1};
constexpr Color kMeshFill{0.1f, 0.6f, 1, 0.35f};
constexpr Color kMeshEdge{0.3f, 0.85f, 1, 1};
// The surface is drawn a little above the floor it covers, so that it is not hidden in it.
constexpr float kMeshLift = 0.05f;

// Appends a ring of 16 chords. `u` and `v` must be perpendicular unit vectors, or `r` is not the
// radius and the ring becomes an ellipse. Chord 4, for example, starts a quarter turn in, at
// center + v * r, and the last one ends at a full turn, which closes the ring.
void Circle(DebugDraw::Geometry& out, Vector3 center, Vector3 u, Vector3 v, float r, Color color) {
  constexpr int kSegments = 16;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    out.lines.push_back({center + (u * std::cos(a0) + v * std::sin(a0)) * r,
                         center + (u * std::cos(a1) + v * std::sin(a1)) * r, color});
  }
}

void DrawColliders(World& world, DebugDraw::Geometry& out) {
  PhysicsWorld* physics = world.findService<PhysicsWorld>();
  if (!physics) return;
  for (Collider* c : physics->Colliders()) {
    const WorldShape& shape = c->ComputeWorldShape();
    // All three conditions are needed: a sphere under LevelGeometry stays white, and a trigger box
    // there is green.
    bool solid =
        !c->isTrigger && dynamic_cast<BoxCollider*>(c) && c->GetComponentInParent<LevelGeometry>();
    Color color = solid ? kSolid : (c->isTrigger ? kTrigger : kOther);
    switch (shape.kind) {
      case WorldShape::Kind::Box: {
        // Each axis reaches from the centre to a face, so half extents of 1, 2 and 3 outline a box
        // of 2 by 4 by 6.
        Vector3 axes[3] = {shape.rotation * Vector3::Right() * shape.halfExtents.x,
                           shape.rotation * Vector3::Up() * shape.halfExtents.y,
                           shape.rotation * Vector3::Forward() * shape.halfExtents.z};
        DebugDraw::AddBox(out, shape.center, axes, color);
        break;
      }
      case WorldShape::Kind::Sphere:
        for (auto [u, v] : {std::pair{Vector3::Right(), Vector3::Up()},
                            std::pair{Vector3::Right(), Vector3::Forward()},
                            std::pair{Vector3::Up(), Vector3::Forward()}})
          Circle(out, shape.center, u, v, shape.radius, color);
        break;
      case WorldShape::Kind::Capsule:
        // A ring at each end of the inner segment, then four lines joining the rings one radius
        // out; the round caps beyond the rings are not drawn.
        for (Vector3 end : {shape.segmentA, shape.segmentB})
          Circle(out, end, Vector3::Right(), Vector3::Forward(), shape.radius, color);
        for (Vector3 side : {Vector3::Right(), Vector3::Forward()})
          for (float s : {-1.0f, 1.0f})
            out.lines.push_back({shape.segmentA + side * (shape.radius * s),
                                 shape.segmentB + side * (shape.radius * s), color});
        break;
    }
  }
}

void DrawNavMesh(World& world, DebugDraw::Geometry& out) {
  AiNavigation* nav = AiNavigation::Current(world);
  if (!nav) return;
  Vector3 lift{0, kMeshLift, 0};
  for (const auto& t : nav->mesh().Triangles()) {
    out.triangles.push_back({t[0] + lift, t[1] + lift, t[2] + lift, kMeshFill});
    // The remainder wraps the last corner to the first, giving edges 0-1, 1-2 and 2-0.
    for (int i = 0; i < 3; ++i)
      out.lines.push_back({t[static_cast<size_t>(i)] + lift,
                           t[static_cast<size_t>((i + 1) % 3)] + lift, kMeshEdge});
  }
}

}  // namespace

void InstallDebugOverlays(World& world) {
  DebugDraw& overlays = DebugDraw::Of(world);
  overlays.Register("colliders", DrawColliders);
  overlays.Register("navmesh", DrawNavMesh);
}

}  // namespace gw
