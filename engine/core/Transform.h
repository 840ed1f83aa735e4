#pragma once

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
class Transform : public Component {
  GW_COMPONENT(Transform)

 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  // Declares SetActive, so that an event list can switch an object on or off as a designer would.
  void Describe(Describer& d) override {
    if (describeOperations) describeOperations(*this, d);
  }
  // How the data layer declares the operations above; the core knows no Describer of its own.
  using DescribeOperations = void (*)(Transform&, Describer&);
  static inline DescribeOperations describeOperations = nullptr;
  void SetActive(bool value);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  // position(), rotation() and lossyScale() together, bit for bit the same values, at the cost of
  // one walk up the parents instead of several.
  WorldPose worldPose() const;
  void SetPosition(Vector3 world);
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(Vector3 eulerDegrees) {
    localRotation = localRotation * Quaternion::Euler(eulerDegrees);
  }
  void LookAt(Vector3 worldTarget);

  Transform* parent() const;
  void SetParent(Transform* parent);
  Transform* Find(std::string_view path) const;
  size_t childCount() const;
};

}  // namespace gw
