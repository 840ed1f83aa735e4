/*
 * Turns the player's entry into a zone into a level win. OnTriggerEnter only runs onTriggerEvent,
 * so nothing is won unless GameWin is bound there; GameWin then asks MatchHud for the win, at once
 * or through WaitThenWin.
 */
#include "game/match/GameWinTrigger.h"

#include "engine/core/Engine.h"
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
  // The tag is read from the collider's own object, so a collider on a child of the player counts
  // only if that child is tagged too.
  if (other.gameObject().tag != "Player") return;
  if (auto* marker = GetComponent<MinimapMarker>()) Engine::Current()->Destroy(marker);
  onTriggerEvent.Invoke();
}

void GameWinTrigger::GameWin() {
  if (StoryManager* story = StoryManager::instacne.Get()) {
    // With enemies left, the level is won by the last of them.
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
