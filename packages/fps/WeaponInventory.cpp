/*
 * Holds the player's gun slots, turns input into shots, reloads and grenade throws, and switches
 * guns over time. Switching is a routine: it puts every gun away, waits, and draws the chosen one
 * unless a newer selection has begun. `selectionSerial_` tells the routines apart, and
 * `currentWeaponIndex` is -1 while no gun is out. The grenade stock lives in the stored
 * preferences rather than in this object.
 */
#include "packages/fps/WeaponInventory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/runtime/Prefs.h"
#include "engine/scene/Shape.h"
#include "packages/fps/FpsHooks.h"
#include "packages/fps/FpsSettings.h"
#include "packages/fps/Grenade.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"

namespace gw {
namespace {

PlayerHud* Hud() {
  auto& hooks = FpsHooks::Instance();
  return hooks.hud ? hooks.hud() : nullptr;
}

bool MatchHandsOutWeapon() {
  auto& hooks = FpsHooks::Instance();
  // Without the hook the answer is no, and Start draws the stored weapon itself.
  return hooks.matchHandsOutWeapon && hooks.matchHandsOutWeapon();
}

}  // namespace

void WeaponInventory::Describe(Describer& d) {
  d.Field("weapons", weapons);
  d.Field("switchTime", switchTime);
  d.Field("aimTransform", aimTransform);
  d.Field("grenadeThrowSpeed", grenadeThrowSpeed);
  d.Field("grenadeFuseTime", grenadeFuseTime);
  d.Field("grenadeBlastRadius", grenadeBlastRadius);
  d.Field("grenadeDamage", grenadeDamage);
  d.Field("currentWeaponIndex", currentWeaponIndex);
  d.Field("isSwitching", isSwitching);
  d.Operation("SelectWeapon", &WeaponInventory::SelectWeapon);
  d.Operation("ThrowGrenade", &WeaponInventory::ThrowGrenade);
}

void WeaponInventory::Start() {
  // Guns left active in the scene are put away first, so that only a selection brings one out.
  HolsterAll();
  if (MatchHandsOutWeapon()) {
    if (PlayerHud* hud = Hud()) hud->HideWepaonIcon();
    return;
  }
  SelectWeapon(
      Prefs::GetInt(world(), FpsSettings::kCurrentWeaponKey, FpsSettings::kCurrentWeaponDefault));
}

void WeaponInventory::Update() {
  if (!PlayerCanAct() || world().clock().timeScale() <= 0) {
    // Marked on each skipped frame, so the first frame that plays again examines the trigger
    // afresh.
    playResumes_ = true;
    return;
  }
  const Input& input = world().service<Input>();
  // A click whose release came in the same frame as its press still fires once.
  bool trigger = input.GetKey("Mouse0") || input.GetKeyDown("Mouse0");
  // A press already there when play starts or resumes was the click on the button that started,
  // restarted or resumed the level: it is no shot, and the trigger waits for its release.
  if (playResumes_) {
    playResumes_ = false;
    // If the button is down on the first playing frame, firing is held back on the frames after it
    // too, until the button is up or a new press arrives.
    triggerFromBeforePlay_ = trigger;
  } else if (!input.GetKey("Mouse0") || input.GetKeyDown("Mouse0")) {
    triggerFromBeforePlay_ = false;
  }
  if (WeaponController* gun = currentWeapon()) {
    if (trigger && !triggerFromBeforePlay_) gun->Fire();
    if (input.GetKeyDown("R")) gun->Reload();
  }
  if (input.GetKeyDown("G")) ThrowGrenade();
}

WeaponController* WeaponInventory::weaponAt(int weaponIndex) const {
  // A negative index, one past the end and an empty slot all come out as null.
  if (weaponIndex < 0 || weaponIndex >= slotCount()) return nullptr;
  return weapons[static_cast<size_t>(weaponIndex)].Get();
}

WeaponController* WeaponInventory::currentWeapon() const {
  WeaponController* gun = weaponAt(currentWeaponIndex);
  // The index alone is not enough: a gun whose object is inactive does not count as in hand.
  return gun && gun->gameObject().activeInHierarchy() ? gun : nullptr;
}

Transform& WeaponInventory::aim() const {
  Transform* set = aimTransform.Get();
  return set ? *set : transform();
}

void WeaponInventory::HolsterAll() {
  for (const Ref<WeaponController>& slot : weapons)
    if (WeaponController* gun = slot.Get()) gun->gameObject().SetActive(false);
}

bool WeaponInventory::PlayerCanAct() const {
  PlayerController* player = player_.Find(gameObject());
  // An inventory without a player above it may always act.
  return !player || !player->isDead();
}

void WeaponInventory::SelectWeapon(int weaponIndex) {
  StartRoutine(SelectWeaponRoutine(weaponIndex, false, false));
}

Routine WeaponInventory::SelectWeaponRoutine(int weaponIndex, bool isOffhand, bool offhandThrow) {
  // The routine may belong to another component and outlive this one: every step after a wait
  // re-checks through `self`.
  Ref<WeaponInventory> self(this);
  if (!weaponAt(weaponIndex)) {
    Log::Warning("WeaponInventory: no weapon in slot " + std::to_string(weaponIndex) + " of " +
                 std::to_string(slotCount()));
    co_return;
  }
  // Each selection takes the next number. If slot 1 takes number 1 and slot 2 takes number 2
  // during the wait, the first routine wakes, sees 2 and leaves without drawing. A bad slot
  // returned above, so it does not disturb a switch in progress.
  uint64_t serial = ++selectionSerial_;
  // Read before the index is cleared below, since an offhand use returns to this slot.
  int previous = currentWeaponIndex;
  // With empty hands (the first weapon of a match) there is nothing to put away: the gun is in
  // hand from the first frame.
  bool handsEmpty = previous < 0 && !isSwitching;
  if (PlayerHud* hud = Hud()) hud->SetWeaponInfo(weaponIndex);
  isSwitching = true;
  // Deactivating the guns also cancels a running reload through WeaponController::OnDisable.
  HolsterAll();
  currentWeaponIndex = -1;

  if (!handsEmpty) co_await Wait{switchTime};
  // A superseded routine leaves `isSwitching` set, because the newer selection now owns it.
  if (WeaponInventory* me = self.Get(); !me || me->selectionSerial_ != serial) co_return;
  isSwitching = false;
  // Looked up again, as the slot may have changed during the wait.
  WeaponController* gun = weaponAt(weaponIndex);
  if (!gun) co_return;
  gun->gameObject().SetActive(true);
  currentWeaponIndex = weaponIndex;
  if (!isOffhand) co_return;

  Ref<WeaponController> drawn(gun);
  // Taken before the optional Fire, so that shot already counts as the one use.
  int shotsBefore = gun->shotsFired;
  if (offhandThrow) gun->Fire();
  // Captures references and numbers by value instead of `this`, as inventory and gun may both be
  // gone when it runs. It ends the wait on a shot, a newer selection or the loss of either object.
  auto usedOrSuperseded = [self, drawn, serial, shotsBefore] {
    WeaponInventory* me = self.Get();
    WeaponController* held = drawn.Get();
    return !me || !held || me->selectionSerial_ != serial || held->shotsFired > shotsBefore;
  };
  Until used{usedOrSuperseded};
  co_await used;
  WeaponInventory* me = self.Get();
  // The wait can end for reasons other than a shot, so they are ruled out here. A negative
  // `previous` means no slot was in hand to return to.
  if (!me || !drawn || me->selectionSerial_ != serial || previous < 0) co_return;
  me->SelectWeapon(previous);
}

void WeaponInventory::ThrowGrenade() {
  if (!PlayerCanAct()) return;
  int32_t count =
      Prefs::GetInt(world(), FpsSettings::kGrenadeCountKey, FpsSettings::kGrenadeCountDefault);
  if (count < 1) return;
  // Stored before the interface is told, because that call carries no count.
  Prefs::SetInt(world(), FpsSettings::kGrenadeCountKey, count - 1);
  if (PlayerHud* hud = Hud()) hud->UpdateGrenadeAndMedkitsCount();

  Transform& from = aim();
  GameObject* thrown = world().CreateObject("Grenade");
  // Starts half a unit ahead of the aim point, clear of the camera.
  thrown->transform().SetPosition(from.position() + from.forward() * 0.5f);
  auto* body = thrown->AddComponent<Shape>();
  body->kind = ShapeKind::Sphere;
  body->size = Vector3{0.15f, 0.15f, 0.15f};
  body->color = Color{0.2f, 0.3f, 0.15f, 1};
  auto* grenade = thrown->AddComponent<Grenade>();
  // The upward 2 is added to the throw, so a level aim at speed 12 still starts in a slight arc.
  grenade->velocity = from.forward() * grenadeThrowSpeed + Vector3::Up() * 2.0f;
  // The resting height is this object's own height at the moment of the throw, not that of the
  // aim.
  grenade->groundHeight = transform().position().y;
  grenade->fuseTime = grenadeFuseTime;
  grenade->blastRadius = grenadeBlastRadius;
  grenade->damage = grenadeDamage;
  PlayerController* player = GetComponentInParent<PlayerController>();
  grenade->thrower = player ? &player->gameObject() : &gameObject();
}

}  // namespace gw
