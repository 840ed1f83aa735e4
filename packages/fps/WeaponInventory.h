#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/fps/FoundInParent.h"

namespace gw {

class PlayerController;
class Transform;
class WeaponController;

// The player's guns, one slot per gameplay index (the index the shop stores under
// "currentWeapon"), and the grenade stock. Exactly one slot's object is active: the gun in hand.
//
// Input while the game runs: "Mouse0" held fires, "R" reloads, "G" throws a grenade.
class WeaponInventory : public Component {
  GW_COMPONENT(WeaponInventory)

 public:
  // Slots in gameplay-index order; a slot may be empty.
  std::vector<Ref<WeaponController>> weapons;
  // Time between putting one gun away and having the next in hand.
  float switchTime = 0.25f;
  // The player's camera: shots and throws leave from it along its forward axis. Empty: this
  // object.
  Ref<Transform> aimTransform;
  float grenadeThrowSpeed = 12;
  float grenadeFuseTime = 2;
  float grenadeBlastRadius = 5;
  float grenadeDamage = 100;

  // Run time: the slot in hand, -1 for none.
  int currentWeaponIndex = -1;
  bool isSwitching = false;

  void Describe(Describer& d) override;
  // Outside story mode the stored "currentWeapon" is drawn; in story mode the level's manager
  // hands the weapon over later, so the interface's weapon icon is hidden until then.
  void Start() override;
  void Update() override;

  // The select-weapon routine: reports the new gameplay index to the interface at once, puts the
  // gun in hand away, and after `switchTime` draws the gun of slot `weaponIndex` (at once when
  // nothing was in hand or being drawn: the first weapon of a match). A later
  // selection overrides one still in progress. It may run on any component (the interface
  // starts it on itself).
  //   isOffhand: the gun is held for one shot only; afterwards the gun held before returns.
  //   offhandThrow: with isOffhand, that shot is fired as soon as the gun is drawn.
  Routine SelectWeaponRoutine(int weaponIndex, bool isOffhand, bool offhandThrow);
  // Starts the select-weapon routine on the inventory itself (no offhand use).
  void SelectWeapon(int weaponIndex);
  // Needs a stored "grenadeCount" of at least 1; stores it one lower, tells the interface and
  // throws a grenade along the aim.
  void ThrowGrenade();

  WeaponController* currentWeapon() const;
  WeaponController* weaponAt(int weaponIndex) const;
  int slotCount() const { return static_cast<int>(weapons.size()); }
  Transform& aim() const;

 private:
  void HolsterAll();
  bool PlayerCanAct() const;

  uint64_t selectionSerial_ = 0;
  // Set while time stands still (and before the first frame); a trigger press seen on the first
  // frame of play is then `triggerFromBeforePlay_` until released.
  bool playResumes_ = true;
  bool triggerFromBeforePlay_ = false;
  FoundInParent<PlayerController> player_;
};

}  // namespace gw
