#pragma once

#include "engine/core/Component.h"
#include "engine/data/EventList.h"

namespace gw {

// Runs the actions bound to `onBulletMake`, in order, once, when its object first starts: the
// sound or effect of something just placed in the level.
class BulletSpawn : public Component {
  GW_COMPONENT(BulletSpawn)

 public:
  EventList onBulletMake;

  void Describe(Describer& d) override;
  void Start() override;
};

}  // namespace gw
