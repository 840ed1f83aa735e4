#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
  // while the collider lives, and holds the shape as of that call until the next one. Inline: every
  // query and fixed step asks it of every collider, and the answer is nearly always the kept one.
  const WorldShape& ComputeWorldShape() const {
    auto same = [this](const WorldShapeCache::Inputs& kept) { return SameShapeInputs(kept); };
    if (shapeCache_.Holds(gameObject().transform(), same)) return shapeCache_.shape();
    return RebuildWorldShape();
  }
  // Axis-aligned world bounds of the volume.
  Vector3 boundsMin() const { return ComputeWorldShape().boundsMin; }
  Vector3 boundsMax() const { return ComputeWorldShape().boundsMax; }

  // The point of the volume nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;

  bool registered() const { return physics_ != nullptr; }

 protected:
  // Names the subclass's own values the volume depends on, besides `center`: up to three
  // four-byte fields, once, from the subclass's constructor. The cache check reads them in place,
  // sparing a virtual call per collider and query; a component is never copied or moved, so the
  // fields stay where they were named.
  void WatchShapeValues(const void* a, const void* b = &kNoValue, const void* c = &kNoValue) {
    watched_ = {a, b, c};
  }
  // The volume for the object standing at `pose`, from the subclass's values.
  virtual WorldShape BuildWorldShape(const WorldPose& pose) const = 0;
  static uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

 private:
  friend class PhysicsWorld;
  static constexpr uint32_t kNoValue = 0;  // what a value left unnamed reads as

  // Composes the volume anew and keeps it.
  const WorldShape& RebuildWorldShape() const;
  // `center` and the watched values as raw bits.
  WorldShapeCache::Inputs ShapeInputs() const {
    return {Bits(center.x),    Bits(center.y),    Bits(center.z),
            Word(watched_[0]), Word(watched_[1]), Word(watched_[2])};
  }
  // Whether ShapeInputs() would answer `kept`, read in place and joined without branches.
  bool SameShapeInputs(const WorldShapeCache::Inputs& kept) const {
    uint32_t differ = (Bits(center.x) ^ kept[0]) | (Bits(center.y) ^ kept[1]) |
                      (Bits(center.z) ^ kept[2]) | (Word(watched_[0]) ^ kept[3]) |
                      (Word(watched_[1]) ^ kept[4]) | (Word(watched_[2]) ^ kept[5]);
    return differ == 0;
  }
  static uint32_t Word(const void* at) {
    uint32_t bits;
    std::memcpy(&bits, at, sizeof bits);
    return bits;
  }

  PhysicsWorld* physics_ = nullptr;  // set while registered; the world clears it when it goes
  std::array<const void*, 3> watched_{&kNoValue, &kNoValue, &kNoValue};
  mutable WorldShapeCache shapeCache_;
};

}  // namespace gw
