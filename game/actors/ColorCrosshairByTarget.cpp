#include "game/actors/ColorCrosshairByTarget.h"

#include "engine/core/Transform.h"
#include "engine/data/Describer.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Prefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SignalTint.h"
#include "engine/ui/Image.h"
#include "game/actors/ZombieDeadInfo.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

// The ray starts at the depth of this point above the player's feet.
constexpr float kChestHeight = 0.8f;

enum Tint : size_t { kNothing = 0, kFriend = 1, kEnemy = 2 };

}  // namespace

void ColorCrosshairByTarget::Describe(Describer& d) {
  d.Field("factionColor", factionColor);
  d.Field("unarmedCrosshairRange", unarmedCrosshairRange);
  d.Field("unarmedCrosshairMask", unarmedCrosshairMask);
  d.Field("mainCamTransform", mainCamTransform);
  d.Field("player", player);
  d.Field("lookDirection", lookDirection);
}

void ColorCrosshairByTarget::Awake() {
  if (Camera* camera = Camera::main(world())) mainCamTransform = &camera->transform();
  player = GetComponent<PlayerController>();
}

bool ColorCrosshairByTarget::ColorBlindSafe() {
  const SettingsStore& store = Prefs::Store(world());
  if (&store != safeTintsStore_ || store.Revision() != safeTintsRevision_) {
    safeTints_ = SavedKeys::Read(world(), SavedKeys::ColorBlindTints) != 0;
    safeTintsStore_ = &store;
    safeTintsRevision_ = store.Revision();
  }
  return safeTints_;
}

void ColorCrosshairByTarget::LateUpdate() {
  // The player's camera may wake after the player when the scene loads.
  if (!mainCamTransform)
    if (Camera* camera = Camera::main(world())) mainCamTransform = &camera->transform();
  Transform* cam = mainCamTransform.Get();
  PlayerController* controller = player.Get();
  if (!cam || !controller) return;

  // Each pose taken once (position() and the directions each ask for it again, with a walk up
  // the parents); nothing below moves either transform before the ray is cast.
  const WorldPose body = controller->transform().worldPose();
  const WorldPose view = cam->worldPose();
  Vector3 chest = body.position + body.rotation * Vector3::Up() * kChestHeight;
  float depth = (chest - view.position).Length();
  float range = unarmedCrosshairRange;
  int mask = unarmedCrosshairMask;
  if (WeaponController* held = controller->currentWeapon()) {
    range = held->range;
    mask = held->hitLayerMask;
  }

  AiAgent* agent = nullptr;
  ZombieDeadInfo* info = nullptr;
  RaycastHit hit;
  Vector3 forward = view.rotation * Vector3::Forward();
  if (Physics::Raycast(world(), view.position + forward * depth, forward, range, hit, mask) &&
      hit.transform) {
    // The same character stays under the crosshair for many frames: its parts are found once.
    agent = agentUnderCrosshair_.Find(hit.transform->gameObject());
    // Without an agent the death accounting decides nothing; the search up the parents is spared.
    if (agent) info = infoUnderCrosshair_.Find(hit.transform->gameObject());
  }

  size_t tint = !agent ? kNothing : (info && info->isFrindly) ? kFriend : kEnemy;
  // Designer data with too few tints leaves the crosshair as it is rather than reading past it.
  if (Image* crosshair = controller->crosshair.Get(); crosshair && tint < factionColor.size()) {
    SignalTint signal = tint == kFriend  ? SignalTint::Friend
                        : tint == kEnemy ? SignalTint::Enemy
                                         : SignalTint::None;
    crosshair->SetColor(SignalColor(signal, factionColor[tint], ColorBlindSafe()));
  }

  if (!agent || !info || info->isFrindly || !CommonInfo::autoShoot) return;
  WeaponInventory* inventory = controller->inventory();
  if (WeaponController* weapon = inventory ? inventory->currentWeapon() : nullptr)
    SendOperation(weapon->gameObject(), "Fire");
}

}  // namespace gw
