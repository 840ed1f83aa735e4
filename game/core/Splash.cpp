/*
 * Start launches a routine that sits out `waitTime` and then loads `sceneToLoad`; nothing else
 * here can trigger the load.
 */
#include "game/core/Splash.h"

#include "engine/core/World.h"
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
  world().LoadScene(sceneToLoad);
}

}  // namespace gw
