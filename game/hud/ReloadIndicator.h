#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class PlayerController;
class Text;

// Under the crosshair while the gun in hand reloads: "RELOADING" and a ring that fills over the
// reload time. With the magazine and the reserve both empty it reads "NO AMMO" instead. Builds
// its pieces under its own object.
class ReloadIndicator : public Component {
  GW_COMPONENT(ReloadIndicator)

 public:
  Ref<PlayerController> player;

  // Run time: 0..1 through the reload shown, below 0 when none is.
  float progress = -1;

  void Describe(Describer& d) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<Text> label_;
  Ref<Image> ring_;
  float elapsed_ = 0;
};

}  // namespace gw
