/*
 * Both overloads activate the loading panel, when there is one, before requesting the scene,
 * chosen by name or by build index.
 */
#include "game/core/SceneChange.h"

#include "engine/core/World.h"

namespace gw::SceneChange {

void ShowLoadingAndLoad(World& world, GameObject* loadingPanel, const std::string& sceneName) {
  if (loadingPanel) loadingPanel->SetActive(true);
  world.LoadScene(sceneName);
}

void ShowLoadingAndLoad(World& world, GameObject* loadingPanel, int buildIndex) {
  if (loadingPanel) loadingPanel->SetActive(true);
  world.LoadScene(buildIndex);
}

}  // namespace gw::SceneChange
