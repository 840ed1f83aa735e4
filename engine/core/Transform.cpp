/*
 * Composes world poses from local ones and converts world values back to local. Each transform
 * keeps its last world pose with the stamps it was built from, so unchanged chains are checked
 * rather than recomputed. World setters convert through the parent and then use the local setters,
 * which take the new stamp.
 */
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

const WorldPose& Transform::CachedWorldPose() const {
  const GameObject* parentObject = gameObject().parent();
  const Transform* p = parentObject ? &parentObject->transform() : nullptr;
  const WorldPose* up = p ? &p->CachedWorldPose() : nullptr;
  // Must be read after the recursive call above, which may just have given the parent's kept pose
  // a new stamp. A change in any ancestor reaches this transform that way.
  uint64_t parentStamp = p ? p->kept_.stamp : 0;
  if (kept_.stamp != 0 && kept_.own == changedAt_ && kept_.parent == parentStamp) return kept_.pose;
  // Position, rotation and scale each composed in the order of the walk up the parents, so the
  // same values to the bit however the pose is asked for.
  kept_.pose = up ? WorldPose{up->TransformPoint(localPosition_), up->rotation * localRotation_,
                              Vector3::Scale(up->scale, localScale_)}
                  : WorldPose{localPosition_, localRotation_, localScale_};
  kept_.own = changedAt_;
  kept_.parent = parentStamp;
  kept_.stamp = NextStamp();
  return kept_.pose;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized());
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it was.
  if (dir.SqrLength() > 1e-12f) SetRotation(Quaternion::LookRotation(dir));
}

// Undoes TransformPoint in reverse: offset, rotation, then scale. With position (1,0,0), no
// rotation and scale 2, world (5,0,0) gives local (2,0,0). An axis of zero scale gives 0 instead
// of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& pose = CachedWorldPose();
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
