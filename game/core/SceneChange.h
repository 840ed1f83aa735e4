#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace gw {
class World;
}

namespace gw::SceneChange {

// The one way a screen leaves its scene:
//   1. the caller hides its own banner and shows the loading banners when the ad manager exists;
//   2. the loading panel goes up and stays until the old scene is gone;
//   3. the target scene loads asynchronously; nobody waits for it.
// The in-match interface also calls CommonInfo::Reset() before step 2.
void ShowLoadingAndLoad(World& world, GameObject* loadingPanel, const std::string& sceneName);
// A restart reloads the active scene by its build index.
void ShowLoadingAndLoad(World& world, GameObject* loadingPanel, int buildIndex);

}  // namespace gw::SceneChange
