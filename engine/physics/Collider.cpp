#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

Collider::~Collider() {
  // Normally OnDisable has already left the world. An object freed without its lifecycle calls
  // still must not leave a pointer behind; its derived part is gone, so no exits are reported.
  if (physics_) physics_->Unregister(*this, PhysicsWorld::ExitReports::Silent);
}

void Collider::Describe(Describer& d) {
  d.Field("isTrigger", isTrigger);
  d.Field("center", center);
}

void Collider::OnEnable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->Register(*this);
}

void Collider::OnDisable() {
  if (!physics_) return;
  // Who hears that the collider's pairs end depends on why it leaves:
  // - its object was deactivated: the other side (the inactive side hears nothing);
  // - only the collider was switched off: both sides, its own object still being live;
  // - its object is being removed by Destroy (at the end of the frame): the other side;
  // - anything else is a removal with its scene, at shutdown or at once (DestroyImmediate):
  //   nobody, as "left the zone" while a level unloads would only run game code on a dying scene.
  const GameObject& object = gameObject();
  PhysicsWorld::ExitReports reports = PhysicsWorld::ExitReports::Silent;
  if (!object.activeInHierarchy()) {
    reports = PhysicsWorld::ExitReports::SurvivorOnly;
  } else if (TriggerContacts::MarkedForRemoval(object)) {
    reports = PhysicsWorld::ExitReports::SurvivorOnly;
  } else if (!enabled()) {
    reports = PhysicsWorld::ExitReports::BothSides;
  }
  physics_->Unregister(*this, reports);
}

const std::string& Collider::tag() const {
  return gameObject().tag;
}

bool Collider::CompareTag(std::string_view value) const {
  return gameObject().tag == value;
}

int Collider::layer() const {
  return gameObject().layer;
}

const WorldShape& Collider::RebuildWorldShape() const {
  const Transform& t = gameObject().transform();
  return shapeCache_.Keep(t, ShapeInputs(), BuildWorldShape(t.worldPose()));
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  return gw::ClosestPoint(ComputeWorldShape(), point);
}

}  // namespace gw
