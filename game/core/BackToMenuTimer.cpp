/*
 * Starts one routine with the component, which suspends for `waitTime` and then asks the world for
 * the main menu scene.
 */
#include "game/core/BackToMenuTimer.h"

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "game/core/SceneNames.h"

namespace gw {

void BackToMenuTimer::Describe(Describer& d) {
  d.Field("waitTime", waitTime);
}

void BackToMenuTimer::Start() {
  StartRoutine(LoadMenuAfterWait());
}

Routine BackToMenuTimer::LoadMenuAfterWait() {
  co_await Wait{waitTime};
  world().LoadScene(SceneNames::kMainMenu);
}

}  // namespace gw
