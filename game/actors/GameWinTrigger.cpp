#include "game/actors/GameWinTrigger.h"

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/Collider.h"
#include "game/core/CommonInfo.h"
#include "game/match/MatchHud.h"
#include "game/match/StoryManager.h"
#include "packages/minimap/MinimapMarker.h"

namespace gw {

void GameWinTrigger::Describe(Describer& d) {
  d.Field("instantWin", instantWin);
  d.Field("waitTimeToWinLevel", waitTimeToWinLevel);
  d.Field("onTriggerEvent", onTriggerEvent);
  d.Operation("GameWin", &GameWinTrigger::GameWin);
}

void GameWinTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The objective is reached: the map stops pointing at it.
  if (auto* marker = GetComponent<MinimapMarker>()) Destroy(marker);
  onTriggerEvent.Invoke();
}

// Not deduplicated: every call may declare the win again, as the win screen's own rule allows.
void GameWinTrigger::GameWin() {
  if (StoryManager* story = StoryManager::instacne.Get()) {
    CommonInfo::killEnemiesToWin = true;
    if (story->enemies <= 0)
      if (MatchHud* hud = MatchHud::Current()) hud->GameWin();
  }
  if (instantWin) StartRoutine(WaitThenWin());
}

Routine GameWinTrigger::WaitThenWin() {
  co_await Wait{waitTimeToWinLevel};
  if (MatchHud* hud = MatchHud::Current()) hud->GameWin();
}

}  // namespace gw
