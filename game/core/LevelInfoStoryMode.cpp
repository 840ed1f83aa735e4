/*
 * Does for a story level what LevelInfo does for a quick-match one; a field added to the struct
 * stays unknown to the Describer until it is listed here.
 */
#include "game/core/LevelInfoStoryMode.h"

namespace gw {

void LevelInfoStoryMode::Describe(Describer& d) {
  d.Field("levelObject", levelObject);
  d.Field("playerStartingPoint", playerStartingPoint);
  d.Field("campanionObject", campanionObject);
  d.Field("zombiesObject", zombiesObject);
  d.Field("createrObject", createrObject);
  d.Field("weaponIndex", weaponIndex);
  d.Field("cameraPath", cameraPath);
  d.Field("CameraTime", CameraTime);
  d.Field("skipOnTimer", skipOnTimer);
  d.Field("winWhenAllZombieKilled", winWhenAllZombieKilled);
  d.Field("briefing", briefing);
}

}  // namespace gw
