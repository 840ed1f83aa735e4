/*
 * Hands the weapon's fields to the describer, each under a key spelled like its member; there is
 * no other logic here.
 */
#include "game/core/WeaponInfo.h"

namespace gw {

void WeaponInfo::Describe(Describer& d) {
  d.Field("weaponName", weaponName);
  d.Field("weaponModel", weaponModel);
  d.Field("weaponImage", weaponImage);
  d.Field("gameplayIndex", gameplayIndex);
  d.Field("price", price);
  d.Field("rewardToWatch", rewardToWatch);
  d.Field("damage", damage);
  d.Field("range", range);
  d.Field("accuracy", accuracy);
  d.Field("magSize", magSize);
}

}  // namespace gw
