#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace gw {

void Transform::SetActive(bool value) {
  gameObject().SetActive(value);
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

WorldPose Transform::worldPose() const {
  Transform* p = parent();
  if (!p) return {localPosition_, localRotation_, localScale_};
  // Composed in the same order as position(), rotation() and lossyScale(), so that the results
  // match theirs exactly.
  WorldPose up = p->worldPose();
  return {up.TransformPoint(localPosition_), up.rotation * localRotation_,
          Vector3::Scale(up.scale, localScale_)};
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  SetLocalRotation(p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized());
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 dir = worldTarget - position();
  if (dir.SqrLength() > 1e-12f) SetRotation(Quaternion::LookRotation(dir));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return worldPose().TransformPoint(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  WorldPose pose = worldPose();
  Vector3 s = pose.scale;
  Vector3 v = pose.rotation.Inverse() * (world - pose.position);
  auto safe = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::SetParent(Transform* newParent) {
  gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr);
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = gameObject().Find(path);
  return found ? &found->transform() : nullptr;
}

size_t Transform::childCount() const {
  return gameObject().ChildCount();
}

}  // namespace gw
