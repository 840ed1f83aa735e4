#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class PlayerController;
class WeaponController;

// Four ticks around the crosshair when a shot of the player's gun hits a character: white for
// `showTime` seconds, red and wider for `killShowTime` when the shot killed it (the kill
// confirmation). Builds its ticks under its own object.
class HitMarker : public Component {
  GW_COMPONENT(HitMarker)

 public:
  Ref<PlayerController> player;
  float showTime = 0.15f;
  float killShowTime = 0.45f;

  // Run time.
  float timeLeft = 0;
  bool showingKill = false;

  void Describe(Describer& d) override;
  void Awake() override;
  void LateUpdate() override;

  bool visible() const { return timeLeft > 0; }

 private:
  void Show();

  std::vector<Ref<Image>> ticks_;
  Ref<WeaponController> seenGun_;
  int seenShot_ = 0;
};

}  // namespace gw
