#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

// One quick-match level of a quick-match scene, in level order.
struct LevelInfo {
  Ref<GameObject> level;            // root of the level; only the chosen one is active
  Ref<GameObject> campanionObject;  // may be absent
  Ref<GameObject> bombObject;
  Ref<Transform> playerPosition;  // start position and initial view
  float timer = 0;                // time limit in timer mode, seconds
  Ref<GameObject> zombies;
  Ref<GameObject> cretures;

  void Describe(Describer& d);
};

}  // namespace gw
