#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gw {

// The first scene: shows the splash art for `waitTime` seconds of game time, then loads
// `sceneToLoad`. No loading panel, no ads, nothing written to the shared state.
class Splash : public Component {
  GW_COMPONENT(Splash)

 public:
  std::string sceneToLoad = "MainMenu";
  float waitTime = 3;

  void Describe(Describer& d) override;
  void Start() override;

 private:
  Routine LoadAfterWait();
};

}  // namespace gw
