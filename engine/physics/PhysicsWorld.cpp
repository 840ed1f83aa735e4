/*
 * Keeps the list of registered colliders and answers from it: trigger contacts once per fixed
 * step, ray and sphere queries, and the solid boxes of the level. Register and Unregister change
 * the list together with each collider's `physics_` back pointer, so the two agree on which world
 * a collider is in. The queries share one filter, ForEachQueryable, and walk the list in
 * registration order, which also settles ties. The level boxes are gathered again only while
 * `staticStale_` is set.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LevelGeometry.h"

namespace gw {

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->physics_ = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
  // Registering twice changes nothing, so the list holds no duplicates and one erase is enough to
  // take a collider out.
  if (collider.physics_ == this) return;
  if (collider.physics_) collider.physics_->Unregister(collider, ExitReports::Silent);
  collider.physics_ = this;
  colliders_.emplace_back(&collider);
  if (dynamic_cast<BoxCollider*>(&collider)) staticStale_ = true;
}

void PhysicsWorld::Unregister(Collider& collider, ExitReports reports) {
  // A collider that is already out, or belongs to another world, is left alone.
  if (collider.physics_ != this) return;
  collider.physics_ = nullptr;
  std::erase(colliders_, &collider);
  // The collider is off the list before its pairs end, so a query made in answer to an exit report
  // no longer finds it.
  contacts_.EndAllOf(collider, reports);
  if (dynamic_cast<BoxCollider*>(&collider)) staticStale_ = true;
}

const StaticGeometry& PhysicsWorld::staticGeometry() const {
  if (!staticStale_) return static_;
  std::vector<WorldShape> boxes;
  for (Collider* c : colliders_) {
    auto* box = dynamic_cast<BoxCollider*>(c);
    if (!box || box->isTrigger || !box->isActiveAndEnabled()) continue;
    if (!box->GetComponentInParent<LevelGeometry>()) continue;
    boxes.push_back(box->ComputeWorldShape());
  }
  // Rebuild compares the boxes in order: the same boxes gathered in a different registration order
  // count as a change and get a new generation.
  static_.Rebuild(boxes);
  staticStale_ = false;
  return static_;
}

// Counts disabled colliders too if they are still registered, unlike Colliders(), which filters
// them out.
size_t PhysicsWorld::colliderCount() const {
  return colliders_.size();
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
  std::vector<Collider*> out;
  for (Collider* c : colliders_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void PhysicsWorld::FixedStep() {
  // Unregister does not touch `bodies_`, so last step's entries may point to colliders that are
  // gone; they are dropped before anything reads them.
  bodies_.clear();
  for (Collider* c : colliders_) {
    if (!c->isActiveAndEnabled()) continue;
    // The body keeps this shape's address, so the shape has to stay in place until Step below has
    // finished.
    const WorldShape& shape = c->ComputeWorldShape();
    bodies_.push_back(
        {c, &shape, shape.boundsMin, shape.boundsMax, &c->gameObject(), c->isTrigger});
  }
  // Runs after the loop, so a report that registers or unregisters a collider does not upset a
  // walk over `colliders_`.
  contacts_.Step(bodies_);
}

// `fn` must not register or unregister colliders: the loop runs straight over the vector, and a
// change would invalidate its iterators.
template <class Fn>
void PhysicsWorld::ForEachQueryable(int layerMask, bool hitTriggers, Fn&& fn) const {
  for (Collider* c : colliders_) {
    // The plain fields first: a collider the query leaves out costs no call.
    if (c->isTrigger && !hitTriggers) continue;
    if (!LayerInMask(c->gameObject().layer, layerMask)) continue;
    if (!c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  Vector3 dir = direction.Normalized();
  // Written as a negated `>=` so that a NaN distance is refused along with a negative one.
  if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return hits;
  ForEachQueryable(layerMask, hitTriggers, [&](Collider& c) {
    if (auto hit = IntersectRay(c.ComputeWorldShape(), origin, dir, maxDistance))
      hits.push_back(
          RaycastHit{&c.transform(), &c, origin + dir * hit->distance, hit->normal, hit->distance});
  });
  // Stable: of two colliders at the same distance, the one registered first comes first.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           int layerMask, bool hitTriggers) const {
  Vector3 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return false;
  // The nearest hit as RaycastAll would sort it first: of two at the same distance, the collider
  // registered first. Each hit found shortens the ray for the colliders after it.
  std::optional<RaycastHit> nearest;
  ForEachQueryable(layerMask, hitTriggers, [&](Collider& c) {
    // With a limit of 10 and a hit at 4, later colliders are tested over a reach of 4 only. One
    // also found at exactly 4 fails the strict `<` below, so the earlier one stays.
    float reach = nearest ? nearest->distance : maxDistance;
    const WorldShape& shape = c.ComputeWorldShape();
    // Most colliders lie off the ray: turned away here for less than the call would cost.
    if (!RayMayReachBounds(shape, origin, dir, reach)) return;
    if (auto found = IntersectRayWithinBounds(shape, origin, dir, reach))
      if (!nearest || found->distance < nearest->distance)
        nearest = RaycastHit{&c.transform(), &c, origin + dir * found->distance, found->normal,
                             found->distance};
  });
  if (!nearest) return false;
  hit = *nearest;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool hitTriggers) const {
  std::vector<Collider*> out;
  WorldShape probe = WorldShape::Sphere(center, radius);
  ForEachQueryable(layerMask, hitTriggers, [&](Collider& c) {
    // There is no cheaper bounds test before this one, so each collider that passes the filter
    // costs a full Overlaps call.
    if (Overlaps(probe, c.ComputeWorldShape())) out.push_back(&c);
  });
  return out;
}

}  // namespace gw
