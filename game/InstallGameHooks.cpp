#include "game/InstallGameHooks.h"

#include "game/hud/UIManager.h"
#include "game/match/MatchHud.h"
#include "game/match/RunningMatch.h"
#include "packages/fps/FpsHooks.h"

namespace gw {

void InstallGameHooks() {
  FpsHooks& hooks = FpsHooks::Instance();
  hooks.hud = []() -> PlayerHud* { return UIManager::instance.Get(); };
  hooks.initialRotation = []() -> std::optional<Quaternion> {
    if (RunningMatch* match = RunningMatch::Current()) return match->PlayerStartRotation();
    return std::nullopt;
  };
  hooks.matchHandsOutWeapon = [] {
    RunningMatch* match = RunningMatch::Current();
    return match && match->HandsOutLevelWeapon();
  };
  MatchHud::lookup = []() -> MatchHud* { return UIManager::instance.Get(); };
}

}  // namespace gw
