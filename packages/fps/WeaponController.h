#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class Transform;

// What the last shot of a gun did, for the effects and the interface that show it. `serial` is
// the gun's `shotsFired` at that shot (0: no shot yet).
struct ShotRecord {
  int serial = 0;
  Vector3 from;
  Vector3 to;      // the hit point, or the end of the range on a miss
  Vector3 normal;  // of the surface hit
  bool hitSomething = false;
  bool hitCharacter = false;
  bool killed = false;  // the shot took the character's last hit points
};

// One gun. "Fire" shoots one round when the gun is drawn (its object active), not reloading,
// loaded and past its rate of fire; each shot is a ray cast along the aim's forward axis that
// damages the AI agent it hits. An empty magazine reloads from the reserve by itself.
class WeaponController : public Component {
  GW_COMPONENT(WeaponController)

 public:
  float range = 100;
  // Layers the shot's ray can hit (bit n = layer n).
  int hitLayerMask = ~0;
  // Shots per second; 0 or less: no limit beyond one shot per "Fire".
  float fireRate = 8;
  int magazineSize = 30;
  // Rounds in the magazine; below 0: a full magazine, taken when the gun is first used.
  int roundsInMag = -1;
  int reserveRounds = 90;
  float reloadTime = 1.5f;
  float damage = 20;
  // How hard a hit pushes the body that it kills.
  float impactForce = 100;
  // Where shots leave from, along its forward axis. Empty: the inventory's aim (the player's
  // camera), else the gun's own transform.
  Ref<Transform> aimTransform;

  // Run time.
  bool isReloading = false;
  int shotsFired = 0;
  ShotRecord lastShot;

  void Describe(Describer& d) override;
  void OnDisable() override;

  void Fire();
  void Reload();

  int currentRounds() const { return roundsInMag < 0 ? std::max(0, magazineSize) : roundsInMag; }
  bool canFireNow() const;
  Transform& aim() const;

 private:
  Routine Reloading();
  void Shoot();

  int64_t nextShotNs_ = 0;
  RoutineHandle reloadRoutine_;
};

}  // namespace gw
