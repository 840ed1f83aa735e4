#pragma once

#include "engine/core/Component.h"

namespace gw {

// Sends the player back to the main menu `waitTime` seconds of game time after the scene opens:
// the scenes of modes not built yet show their notice and return by themselves.
class BackToMenuTimer : public Component {
  GW_COMPONENT(BackToMenuTimer)

 public:
  float waitTime = 3;

  void Describe(Describer& d) override;
  void Start() override;

 private:
  Routine LoadMenuAfterWait();
};

}  // namespace gw
