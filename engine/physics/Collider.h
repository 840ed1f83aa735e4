#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/physics/WorldShape.h"
#include "engine/physics/WorldShapeCache.h"

namespace gw {

class PhysicsWorld;
struct WorldPose;

// A volume that ray casts can hit and trigger volumes can touch. While it is enabled on an active
// object it is known to the engine's physics world; a trigger collider reports enter / stay / exit
// to the components of both objects (see TriggerContacts). Tag and layer are its object's.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;  // local offset from the object's origin

  ~Collider() override;

  void Describe(Describer& d) override;

  // Registration follows the component's activity; subclasses must not take these over.
  void OnEnable() final;
  void OnDisable() final;

  const std::string& tag() const;
  bool CompareTag(std::string_view value) const;
  int layer() const;

  // The volume in world space as it is now. Composed again only when the collider's values or a
  // transform on the way up its parents changed since the last call. The reference stays valid
  // while the collider lives, and holds the shape as of that call until the next one.
  const WorldShape& ComputeWorldShape() const;
  // Axis-aligned world bounds of the volume.
  Vector3 boundsMin() const { return ComputeWorldShape().boundsMin; }
  Vector3 boundsMax() const { return ComputeWorldShape().boundsMax; }

  // The point of the volume nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;

  bool registered() const { return physics_ != nullptr; }

 protected:
  // The subclass's own values the volume depends on, besides `center`, as raw bits (unused
  // entries stay 0).
  using ShapeValues = std::array<uint32_t, 4>;
  virtual ShapeValues shapeValues() const = 0;
  // The volume for the object standing at `pose`, from the subclass's values.
  virtual WorldShape BuildWorldShape(const WorldPose& pose) const = 0;
  static uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered; the world clears it when it goes
  mutable WorldShapeCache shapeCache_;
};

}  // namespace gw
