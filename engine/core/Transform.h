#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace gw {

// Where an object stands in the world, all three parts composed in one walk up its parents.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;  // lossy, as lossyScale()

  // The same as Transform::TransformPoint on the transform this pose was taken from.
  Vector3 TransformPoint(Vector3 local) const {
    return position + rotation * Vector3::Scale(scale, local);
  }
};

// Position, rotation and scale of an object relative to its parent. Every object has one, as its
// first component; the hierarchy itself lives on GameObject.
//
// The local pose is written only through the setters, so that each write (and each change of
// parent) can be seen in changeStamp(): whatever is derived from a pose, such as a collider's
// world shape, knows it is still current without comparing the values.
class Transform : public Component {
  GW_COMPONENT(Transform)

 public:
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkChanged();
  }
  void SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    MarkChanged();
  }
  void SetLocalScale(Vector3 value) {
    localScale_ = value;
    MarkChanged();
  }
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    MarkChanged();
  }
  void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkChanged();
  }

  // Changes on every write of the local pose and on every change of parent. Stamps come from one
  // process-wide counter, also at construction, so no two transforms ever carry the same stamp:
  // a transform built where a destroyed one stood cannot pass for it. Scene objects are made and
  // moved on the main thread only (as the object registry assumes), so a plain counter will do.
  uint64_t changeStamp() const { return changedAt_; }

  // Declares SetActive, so that an event list can switch an object on or off as a designer would.
  void Describe(Describer& d) override {
    if (describeOperations) describeOperations(*this, d);
  }
  // How the data layer declares the operations above; the core knows no Describer of its own.
  using DescribeOperations = void (*)(Transform&, Describer&);
  static inline DescribeOperations describeOperations = nullptr;
  void SetActive(bool value);

  // The world pose is composed up the parents when asked for, then kept: it is good for as long as
  // the stamps of this transform and of the parents' kept poses stay as they were, so asking again
  // costs a look at the stamps on the way up. A read may so write the kept pose: like the writes,
  // reads of a scene object's pose belong to the main thread.
  Vector3 position() const { return CachedWorldPose().position; }
  Quaternion rotation() const { return CachedWorldPose().rotation; }
  Vector3 lossyScale() const { return CachedWorldPose().scale; }
  // position(), rotation() and lossyScale() together.
  WorldPose worldPose() const { return CachedWorldPose(); }
  void SetPosition(Vector3 world);
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const { return CachedWorldPose().TransformPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(Vector3 eulerDegrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
  }
  void LookAt(Vector3 worldTarget);

  Transform* parent() const;
  void SetParent(Transform* parent);
  Transform* Find(std::string_view path) const;
  size_t childCount() const;

 private:
  friend class GameObject;  // marks a change of parent

  static uint64_t NextStamp() { return ++stampCounter_; }
  void MarkChanged() { changedAt_ = NextStamp(); }
  const WorldPose& CachedWorldPose() const;

  static inline uint64_t stampCounter_ = 0;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint64_t changedAt_ = NextStamp();
  // The kept world pose and what it was composed from: this transform's stamp and the stamp of
  // the parent's kept pose (0 at the root). A pose composed anew takes a stamp of its own, which
  // is how the children see it changed.
  struct KeptPose {
    WorldPose pose;
    uint64_t own = 0;
    uint64_t parent = 0;
    uint64_t stamp = 0;  // 0: nothing kept yet
  };
  mutable KeptPose kept_;
};

}  // namespace gw
