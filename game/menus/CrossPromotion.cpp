/*
 * Registers a promotion entry's image and address with the describer.
 */
#include "game/menus/CrossPromotion.h"

namespace gw {

void CrossPromotion::Describe(Describer& d) {
  d.Field("image", image);
  d.Field("url", url);
}

}  // namespace gw
