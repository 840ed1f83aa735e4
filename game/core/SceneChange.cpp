#include "game/core/SceneChange.h"

#include "engine/runtime/Services.h"

namespace gw::SceneChange {

void ShowLoadingAndLoad(GameObject* loadingPanel, const std::string& sceneName) {
  if (loadingPanel) loadingPanel->SetActive(true);
  SceneManager::LoadSceneAsync(sceneName);
}

void ShowLoadingAndLoad(GameObject* loadingPanel, int buildIndex) {
  if (loadingPanel) loadingPanel->SetActive(true);
  SceneManager::LoadSceneAsync(buildIndex);
}

}  // namespace gw::SceneChange
