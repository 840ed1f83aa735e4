/*
 * Trigger contacts choose and clear a single target, and each frame the turret aims at it and
 * fires when ready. The two halves meet in currentTarget and shotReady: a contact sets both, a
 * shot lowers shotReady, and a routine raises it again after fireRate seconds.
 */
#include "game/actors/PlayerTurret.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/Widgets.h"
#include "packages/ai/AiAgent.h"
#include "packages/tween/Tweens.h"

namespace gw {
namespace {

constexpr const char* kTargetTag = "Flesh";
constexpr float kRagdollForce = 100;

}  // namespace

void PlayerTurret::Describe(Describer& d) {
  d.Field("lifeTime", lifeTime);
  d.Field("damageAmt", damageAmt);
  d.Field("fireRate", fireRate);
  d.Field("bulletPosition", bulletPosition);
  d.Field("turretRotator", turretRotator);
  d.Field("muzzelFlash", muzzelFlash);
  d.Field("range", range);
  d.Field("shotReady", shotReady);
  d.Field("currentTarget", currentTarget);
  d.Field("audioSource", audioSource);
  d.Field("unarmedCrosshairMask", unarmedCrosshairMask);
}

void PlayerTurret::Start() {
  Widgets::SetActive(muzzelFlash, false);
  Destroy(&gameObject(), lifeTime);
}

void PlayerTurret::Update() {
  Transform* target = currentTarget.Get();
  if (!target) return;
  // Aiming comes before the shot, so a muzzle mounted under the rotator fires along this frame's
  // direction.
  if (Transform* rotator = turretRotator.Get()) rotator->LookAt(target->position());
  if (shotReady) Shoot();
}

void PlayerTurret::Shoot() {
  AiAgent* agent = nullptr;
  if (Transform* muzzle = bulletPosition.Get()) {
    RaycastHit hit;
    // A negative range counts as 0. The agent found may be another than the target: whoever stands
    // in the line of fire takes the damage.
    if (Physics::Raycast(world(), muzzle->position(), muzzle->forward(), std::max(0.0f, range), hit,
                         unarmedCrosshairMask) &&
        hit.transform)
      agent = hit.transform->GetComponentInParent<AiAgent>();
  }
  // No line of sight needed: a wall in the way still lets the target take the shot.
  if (!agent)
    if (Transform* target = currentTarget.Get()) agent = target->GetComponentInParent<AiAgent>();
  if (!agent) return;  // still ready: another try next frame

  agent->ApplyDamage(static_cast<float>(damageAmt), AiAgent::kNoTarget, Ref<GameObject>(),
                     kRagdollForce);
  // Lowered only once damage was dealt; FireRate raises it again.
  shotReady = false;
  Widgets::SetActive(muzzelFlash, true);
  if (AudioSource* source = audioSource.Get()) source->Play();
  StartRoutine(MuzzleFlash());
  StartRoutine(FireRate());
}

Routine PlayerTurret::MuzzleFlash() {
  // Half the firing interval: with fireRate 0.4 the flash shows for 0.2 s and is dark for 0.2 s
  // before the next shot.
  co_await Wait{fireRate * 0.5f};
  Widgets::SetActive(muzzelFlash, false);
}

Routine PlayerTurret::FireRate() {
  // This wait runs on after the target has left; raising shotReady then fires nothing, since
  // Update returns without a target.
  co_await Wait{fireRate};
  shotReady = true;
}

void PlayerTurret::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kTargetTag) || currentTarget) return;
  shotReady = true;
  // A tween still turning the rotator would compete with LookAt.
  if (Transform* rotator = turretRotator.Get()) Tweens::Kill(*rotator);
  currentTarget = &other.transform();
}

void PlayerTurret::OnTriggerStay(Collider& other) {
  if (!other.CompareTag(kTargetTag) || currentTarget) return;
  shotReady = true;
  currentTarget = &other.transform();
}

// Any "Flesh" body leaving clears the target; one still inside is taken at the next stay report.
void PlayerTurret::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(kTargetTag) || !currentTarget) return;
  Widgets::SetActive(muzzelFlash, false);
  shotReady = false;
  currentTarget.Reset();
}

}  // namespace gw
