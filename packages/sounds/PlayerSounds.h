#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/sounds/FootstepCounter.h"

namespace gw {

class AudioSource;
class PlayerController;
class WeaponController;
class WeaponInventory;

// What the player hears of themselves: the shot of the gun in hand (each weapon kind its own),
// its reload, footfalls while walking, a grunt when hurt and a chime for each pickup. It only
// watches the player's components, so it changes nothing the game does.
class PlayerSounds : public Component {
  GW_COMPONENT(PlayerSounds)

 public:
  // The shot of each inventory slot, by gameplay index; a slot without an entry (or with an
  // empty one) sounds as the shop's weapon of that index does (ShotClipForSlot).
  std::vector<std::string> shotClips;
  std::string reloadClip = "weapon-reload";
  std::string stepClip = "footstep";
  std::string hurtClip = "player-grunt";
  std::string coinClip = "pickup-coin";
  std::string pickupClip = "pickup-item";
  float stepLength = 1.8f;
  float volume = 1;

  void Describe(Describer& d) override;
  void Start() override;
  void LateUpdate() override;

  // Called by the pickup that the player collects.
  void PlayPickup(bool isCoin);

  // The shot clip of the shop's weapon at that gameplay index: pistols for the handguns, rifles,
  // the shotgun, the sniper rifle and the minigun; slots the shop does not sell sound by the
  // gun's own figures (a quick small magazine is a machine gun, a slow heavy one a pistol).
  static std::string ShotClipForSlot(int slot, const WeaponController* weapon);

 private:
  Ref<AudioSource> source_;
  Ref<PlayerController> player_;
  Ref<WeaponInventory> inventory_;
  Ref<WeaponController> lastWeapon_;
  int lastShots_ = 0;
  bool wasReloading_ = false;
  float lastHealth_ = 0;
  FootstepCounter steps_;
};

}  // namespace gw
