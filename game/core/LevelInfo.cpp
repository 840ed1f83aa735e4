/*
 * Passes each field of a quick-match level to the Describer under its exact member name, odd
 * spellings included.
 */
#include "game/core/LevelInfo.h"

namespace gw {

void LevelInfo::Describe(Describer& d) {
  d.Field("level", level);
  d.Field("campanionObject", campanionObject);
  d.Field("bombObject", bombObject);
  d.Field("playerPosition", playerPosition);
  d.Field("timer", timer);
  d.Field("zombies", zombies);
  d.Field("cretures", cretures);
}

}  // namespace gw
