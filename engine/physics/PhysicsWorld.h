#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticGeometry.h"
#include "engine/physics/TriggerContacts.h"

namespace gw {

class Collider;

// The colliders that are enabled on active objects, the trigger reports between them and the
// queries against them. The engine runs one FixedStep per fixed time step, after FixedUpdate;
// with the time scale at 0 there are no fixed steps and so no reports.
//
// A collider leaves the world when it is disabled, deactivated or destroyed (its destructor sees
// to it even when it is freed without its lifecycle calls), so the world never holds a dead
// collider and keeps plain pointers, which its loops read without a look-up; a collider that
// outlives its world is told so.
//
// Layer masks are ints with one bit per layer (0..31); an object on a layer outside that range is
// never hit by a masked query.
class PhysicsWorld {
 public:
  using ExitReports = TriggerContacts::Ending;

  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Register(Collider& collider);
  // Takes the collider out; every trigger pair it was part of ends at once, with exit reports as
  // `reports` says (Collider::OnDisable picks them by why the collider leaves).
  void Unregister(Collider& collider, ExitReports reports);

  // Delivers trigger enter / stay / exit reports for the step.
  void FixedStep();

  // The nearest collider that a ray from `origin` along `direction` enters within `maxDistance`.
  // A collider that contains the origin is not hit. Triggers are skipped unless `hitTriggers`.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
               int layerMask = ~0, bool hitTriggers = false) const;
  // Every such collider, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                     int layerMask = ~0, bool hitTriggers = false) const;
  // The colliders that touch a sphere, in registration order.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = ~0,
                                       bool hitTriggers = false) const;

  // The solid level geometry: the enabled, non-trigger box colliders under a LevelGeometry, as
  // they stand now. Rebuilt on the first call after a box collider joined or left the world.
  const StaticGeometry& staticGeometry() const;

  size_t colliderCount() const;
  // The enabled colliders on active objects, in registration order.
  std::vector<Collider*> Colliders() const;
  // Whether two colliders are in contact as of the last fixed step.
  bool Touching(const Collider& a, const Collider& b) const { return contacts_.Touching(a, b); }

 private:
  template <class Fn>
  void ForEachQueryable(int layerMask, bool hitTriggers, Fn&& fn) const;

  std::vector<Collider*> colliders_;  // registration order
  TriggerContacts contacts_;
  std::vector<TriggerContacts::Body> bodies_;  // the step's, kept to spare the allocation
  mutable StaticGeometry static_;
  mutable bool staticStale_ = true;
};

inline bool LayerInMask(int layer, int layerMask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

}  // namespace gw
