#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/physics/WorldShape.h"

namespace gw {

class PhysicsWorld;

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

  // The volume in world space as it is now.
  virtual WorldShape ComputeWorldShape() const = 0;
  // Axis-aligned world bounds of the volume.
  Vector3 boundsMin() const { return ComputeWorldShape().boundsMin; }
  Vector3 boundsMax() const { return ComputeWorldShape().boundsMax; }

  // The point of the volume nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;

  bool registered() const { return physics_ != nullptr; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered; the world clears it when it goes
};

}  // namespace gw
