#pragma once

#include <string>
#include <vector>

#include "engine/data/Describer.h"
#include "game/core/WeaponInfo.h"

namespace gw {

// One category of the weapon shop, filled by the designer.
struct Category {
  std::string categoryName;             // for the designer only
  std::vector<WeaponInfo> weaponInfos;  // in display order

  void Describe(Describer& d);
};

}  // namespace gw
