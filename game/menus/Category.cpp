/*
 * Registers a shop category's name and weapon list with the describer.
 */
#include "game/menus/Category.h"

namespace gw {

void Category::Describe(Describer& d) {
  d.Field("categoryName", categoryName);
  d.Field("weaponInfos", weaponInfos);
}

}  // namespace gw
