/*
 * Watches the gun in hand, the player's health and the ground covered, and plays a clip when one
 * of them changes in the right way. Start takes the first health and position, and LateUpdate
 * compares against the last frame and then stores the new values. Pickups are the exception: they
 * arrive through a call to PlayPickup.
 */
#include "packages/sounds/PlayerSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"
#include "packages/sounds/SoundClips.h"

namespace gw {
void PlayerSounds::Describe(Describer& d) {
  d.Field("shotClips", shotClips);
  d.Field("reloadClip", reloadClip);
  d.Field("stepClip", stepClip);
  d.Field("hurtClip", hurtClip);
  d.Field("coinClip", coinClip);
  d.Field("pickupClip", pickupClip);
  d.Field("stepLength", stepLength);
  d.Field("volume", volume);
  d.Operation("PlayPickup", &PlayerSounds::PlayPickup);
}

// Known slots have a fixed clip. Others go by fireRate: 12 or more is a machine gun, above 0 up to
// 3 a pistol, and the rest, including a null weapon, a rifle.
std::string PlayerSounds::ShotClipForSlot(int slot, const WeaponController* weapon) {
  switch (slot) {
    case 1:
    case 2:
    case 15:
      return "shot-pistol";
    case 4:
    case 5:
    case 6:
      return "shot-rifle";
    case 10:
      return "shot-shotgun";
    case 12:
      return "shot-sniper";
    case 19:
      return "shot-machinegun";
    default:
      break;
  }
  if (weapon && weapon->fireRate >= 12) return "shot-machinegun";
  if (weapon && weapon->fireRate > 0 && weapon->fireRate <= 3) return "shot-pistol";
  return "shot-rifle";
}

void PlayerSounds::Start() {
  source_ = &SourceFor(*this, false, 50);
  player_ = GetComponent<PlayerController>();
  inventory_ = GetComponent<WeaponInventory>();
  if (PlayerController* player = player_.Get()) lastHealth_ = player->health;
  steps_.Reset(transform().position());
}

void PlayerSounds::PlayPickup(bool isCoin) {
  if (AudioSource* source = source_.Get())
    PlayClip(*source, isCoin ? coinClip : pickupClip, volume);
}

void PlayerSounds::LateUpdate() {
  AudioSource* source = source_.Get();
  if (!source) return;

  if (WeaponInventory* inventory = inventory_.Get()) {
    WeaponController* weapon = inventory->currentWeapon();
    // A change of gun only takes new baselines. Drawing a gun that has already fired 30 shots sets
    // lastShots_ to 30, so those shots stay silent, as does a reload already under way.
    if (weapon != lastWeapon_.Get()) {
      lastWeapon_ = weapon;
      lastShots_ = weapon ? weapon->shotsFired : 0;
      wasReloading_ = weapon && weapon->isReloading;
    }
    if (weapon) {
      // The range check covers a negative index as well as a list shorter than the inventory.
      int slot = inventory->currentWeaponIndex;
      std::string clip = slot >= 0 && slot < static_cast<int>(shotClips.size())
                             ? shotClips[static_cast<size_t>(slot)]
                             : std::string();
      if (clip.empty()) clip = ShotClipForSlot(slot, weapon);
      // A machine gun may fire more than once in a frame; one shot sound a frame is enough.
      if (weapon->shotsFired > lastShots_) PlayClip(*source, clip, volume);
      // Stored even when the count went down, so the next shot is still heard after a reset.
      lastShots_ = weapon->shotsFired;
      // Only the change into reloading plays the clip, not each frame of it.
      if (weapon->isReloading && !wasReloading_) PlayClip(*source, reloadClip, volume);
      wasReloading_ = weapon->isReloading;
    }
  }

  if (PlayerController* player = player_.Get()) {
    // A blow that kills makes no grunt, since the player is already dead when it is noticed.
    if (player->health < lastHealth_ && !player->isDead()) PlayClip(*source, hurtClip, volume);
    lastHealth_ = player->health;
  }

  if (steps_.Walk(transform().position(), stepLength)) PlayClip(*source, stepClip, volume * 0.5f);
}

}  // namespace gw
