#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

// One story level of a story scene, in level order.
struct LevelInfoStoryMode {
  Ref<GameObject> levelObject;  // may carry the spoken briefing as its audio source
  Ref<Transform> playerStartingPoint;
  Ref<GameObject> campanionObject;
  Ref<GameObject> zombiesObject;
  Ref<GameObject> createrObject;
  int32_t weaponIndex = 0;  // weapon handed to the player at the start
  Ref<GameObject> cameraPath;
  float CameraTime = 0;   // length of the opening cut-scene, seconds
  float skipOnTimer = 0;  // delay before the skip button shows or hides, seconds
  bool winWhenAllZombieKilled = false;
  // The briefing's words, written on screen while it is spoken when the player wants subtitles.
  std::string briefing;

  void Describe(Describer& d);
};

}  // namespace gw
