/*
 * Fires a gun by ray cast and manages its magazine and reserve. Fire checks the gun's state and
 * rate, takes a round and calls Shoot, which damages an agent in the way and publishes the result
 * in `lastShot`. Reload starts a timed routine that moves the rounds when the wait is over.
 * `isReloading` blocks firing and a second reload meanwhile.
 */
#include "packages/fps/WeaponController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/Physics.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {

void WeaponController::Describe(Describer& d) {
  d.Field("range", range);
  d.Field("hitLayerMask", hitLayerMask);
  d.Field("fireRate", fireRate);
  d.Field("magazineSize", magazineSize);
  d.Field("roundsInMag", roundsInMag);
  d.Field("reserveRounds", reserveRounds);
  d.Field("reloadTime", reloadTime);
  d.Field("damage", damage);
  d.Field("impactForce", impactForce);
  d.Field("aimTransform", aimTransform);
  d.Field("isReloading", isReloading);
  d.Field("shotsFired", shotsFired);
  d.Operation("Fire", &WeaponController::Fire);
  d.Operation("Reload", &WeaponController::Reload);
}

void WeaponController::OnDisable() {
  // Holstering stops the reload routine with the object; a reload must not stay pending forever.
  if (reloadRoutine_) StopRoutine(reloadRoutine_);
  reloadRoutine_ = {};
  isReloading = false;
}

Transform& WeaponController::aim() const {
  if (Transform* own = aimTransform.Get()) return *own;
  if (WeaponInventory* inventory = GetComponentInParent<WeaponInventory>())
    if (Transform* shared = inventory->aimTransform.Get()) return *shared;
  return transform();
}

bool WeaponController::canFireNow() const {
  if (!isActiveAndEnabled() || isReloading || currentRounds() <= 0) return false;
  // The tolerance lets a shot due a hair after this frame's time pass now instead of slipping a
  // whole frame.
  return world().clock().nowNs() + Clock::kToleranceNs >= nextShotNs_;
}

void WeaponController::Fire() {
  if (!isActiveAndEnabled() || isReloading) return;
  // Turns a negative "full magazine" marker into a real count before it is decremented: -1 becomes
  // 30 with the default size.
  roundsInMag = currentRounds();
  if (roundsInMag <= 0) {
    Reload();
    return;
  }
  if (!canFireNow()) return;
  int64_t now = world().clock().nowNs();
  // A rate of 8 gives a gap of 0.125 s. It is counted from now, so time spent not firing saves up
  // no extra shots.
  nextShotNs_ = fireRate > 0 ? now + Clock::ToNs(1.0 / fireRate) : now;
  --roundsInMag;
  // Raised before Shoot, which copies it as the record's serial, so the first shot is number 1.
  ++shotsFired;
  Shoot();
  if (roundsInMag == 0) Reload();
}

void WeaponController::Shoot() {
  Transform& from = aim();
  ShotRecord shot;
  shot.serial = shotsFired;
  shot.from = from.position();
  float reach = std::max(0.0f, range);
  shot.to = shot.from + from.forward() * reach;
  RaycastHit hit;
  bool struck =
      Physics::Raycast(world(), from.position(), from.forward(), reach, hit, hitLayerMask);
  if (struck) {
    shot.hitSomething = true;
    shot.to = hit.point;
    shot.normal = hit.normal;
  }
  AiAgent* agent =
      struck && hit.transform ? hit.transform->GetComponentInParent<AiAgent>() : nullptr;
  if (agent) {
    PlayerController* owner = GetComponentInParent<PlayerController>();
    // Damage is credited to the player carrying the gun, or to the gun's own object when there is
    // none.
    Ref<GameObject> attacker(owner ? &owner->gameObject() : &gameObject());
    bool wasAlive = agent->isAlive();
    agent->ApplyDamage(damage, AiAgent::kBody, attacker, impactForce);
    shot.hitCharacter = true;
    // Comparing before and after keeps a hit on an already dead agent from counting as a kill.
    shot.killed = wasAlive && !agent->isAlive();
  }
  lastShot = shot;
}

void WeaponController::Reload() {
  roundsInMag = currentRounds();
  if (!isActiveAndEnabled() || isReloading) return;
  if (roundsInMag >= magazineSize || reserveRounds <= 0) return;
  isReloading = true;
  reloadRoutine_ = StartRoutine(Reloading());
}

Routine WeaponController::Reloading() {
  co_await Wait{reloadTime};
  // Worked out after the wait, so it uses the reserve as it is then. With 12 of 30 loaded and 10
  // in reserve, 18 are wanted, 10 move, and the counts end at 22 and 0. A reload that is stopped
  // earlier moves nothing.
  int moved = std::clamp(magazineSize - roundsInMag, 0, std::max(0, reserveRounds));
  roundsInMag += moved;
  reserveRounds -= moved;
  isReloading = false;
  reloadRoutine_ = {};
}

}  // namespace gw
