#include "game/InstallGameHooks.h"

#include "engine/core/Transform.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/MatchHud.h"
#include "game/match/RunningMatch.h"
#include "game/match/StartFacing.h"
#include "game/match/TDMManager.h"
#include "packages/ai/AiHooks.h"
#include "packages/fps/FpsHooks.h"

namespace gw {

void InstallGameHooks() {
  FpsHooks& hooks = FpsHooks::Instance();
  hooks.hud = []() -> PlayerHud* { return UIManager::instance.Get(); };
  hooks.initialRotation = [](const Transform& player) -> std::optional<Quaternion> {
    RunningMatch* match = RunningMatch::Current();
    if (!match) return std::nullopt;
    return FaceWhereEnemiesComeFrom(player.world(), player.position(),
                                    match->PlayerStartRotation());
  };
  hooks.matchHandsOutWeapon = [] {
    RunningMatch* match = RunningMatch::Current();
    return match && match->HandsOutLevelWeapon();
  };
  AiHooks& ai = AiHooks::Instance();
  // Zombies of a quick match and the teams of a team match come for the player through the
  // level; a story level's enemies hold their ground until they see someone.
  ai.enemiesHuntPlayer = [] {
    return static_cast<bool>(TDMManager::instance) ||
           static_cast<bool>(GameManagerForQuickMatch::instance);
  };
  // Gun game is a free for all too: nobody is on the player's side.
  ai.enemiesFightOnlyPlayer = [] {
    TDMManager* team = TDMManager::instance.Get();
    return team && (team->freeForAllMode || team->gunGameMode);
  };
  MatchHud::lookup = []() -> MatchHud* { return UIManager::instance.Get(); };
}

}  // namespace gw
