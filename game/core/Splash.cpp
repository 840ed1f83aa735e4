#include "game/core/Splash.h"

#include "engine/runtime/Services.h"
#include "engine/data/Describer.h"

namespace gw {

void Splash::Describe(Describer& d) {
  d.Field("sceneToLoad", sceneToLoad);
  d.Field("waitTime", waitTime);
}

void Splash::Start() {
  StartRoutine(LoadAfterWait());
}

Routine Splash::LoadAfterWait() {
  co_await Wait{waitTime};
  SceneManager::LoadSceneAsync(sceneToLoad);
}

}  // namespace gw
