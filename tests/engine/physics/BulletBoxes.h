#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/FlatFaceSweep.h"
#include "engine/physics/SweptCapsuleClearance.h"
#include "engine/physics/WorldShape.h"

namespace gw::test {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}

inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

inline btTransform At(Vector3 point) {
  btTransform t;
  t.setIdentity();
  t.setOrigin(ToBt(point));
  return t;
}

struct BulletHit {
  float fraction;
  Vector3 normal;
};

// Boxes in a Bullet collision world of their own, asked what the character move asks of the
// level's: the reference that the move's own shortcuts are checked against.
class BulletBoxes {
 public:
  explicit BulletBoxes(const std::vector<WorldShape>& boxes) {
    for (const WorldShape& box : boxes) {
      auto shape = std::make_unique<btBoxShape>(ToBt(box.halfExtents));
      auto object = std::make_unique<btCollisionObject>();
      btTransform t;
      t.setOrigin(ToBt(box.center));
      t.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
      object->setWorldTransform(t);
      object->setCollisionShape(shape.get());
      world_.addCollisionObject(object.get());
      margins_.push_back({box, FromBt(shape->getImplicitShapeDimensions()), shape->getMargin()});
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(object));
    }
    world_.updateAabbs();
  }
  ~BulletBoxes() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }
  BulletBoxes(const BulletBoxes&) = delete;
  BulletBoxes& operator=(const BulletBoxes&) = delete;

  // The closest hit of the capsule swept from its start to its end.
  std::optional<BulletHit> Sweep(const SweptCapsule& c) {
    btCapsuleShape capsule(c.radius, 2 * c.halfSegment);
    btCollisionWorld::ClosestConvexResultCallback hit(ToBt(c.from), ToBt(c.to));
    world_.convexSweepTest(&capsule, At(c.from), At(c.to), hit);
    if (!hit.hasHit()) return std::nullopt;
    return BulletHit{hit.m_closestHitFraction, FromBt(hit.m_hitNormalWorld.normalized())};
  }

  // Whether the capsule standing at its start overlaps a box.
  bool Overlaps(const SweptCapsule& c) {
    btCapsuleShape capsule(c.radius, 2 * c.halfSegment);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(At(c.from));
    struct Deepest : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        if (p.getDistance() < 0) found = true;
        return 0;
      }
      bool found = false;
    } deepest;
    world_.contactTest(&probe, deepest);
    return deepest.found;
  }

  // The boxes with the margins Bullet gave them.
  const std::vector<MarginBox>& margins() const { return margins_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<MarginBox> margins_;
};

}  // namespace gw::test
