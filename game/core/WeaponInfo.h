#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Describer.h"
#include "engine/ui/Sprite.h"

namespace gw {

// One weapon of the shop, filled by the designer in the main menu's categories.
struct WeaponInfo {
  std::string weaponName;  // also the key of its unlock flag
  Ref<GameObject> weaponModel;
  Sprite weaponImage;
  int32_t gameplayIndex = 0;  // index in the player's weapon inventory
  int32_t price = 0;          // 0 or less: owned from the start
  int32_t rewardToWatch = 0;  // videos that unlock it
  float damage = 0, range = 0, accuracy = 0, magSize = 0;

  void Describe(Describer& d);
};

}  // namespace gw
