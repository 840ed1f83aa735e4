#pragma once

#include "engine/core/Vector.h"

namespace gw {

class Collider;
class Transform;

// What a ray cast found. The pointers are valid for the current frame; keep a Ref to hold on.
struct RaycastHit {
  Transform* transform = nullptr;  // the hit collider's transform
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

}  // namespace gw
