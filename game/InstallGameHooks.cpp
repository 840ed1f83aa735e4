#include "game/InstallGameHooks.h"

#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/fps/FpsHooks.h"

namespace gw {

void InstallGameHooks() {
  FpsHooks& hooks = FpsHooks::Instance();
  hooks.hud = []() -> PlayerHud* { return UIManager::instance.Get(); };
  // The managers are asked in the order story, quick match, team match.
  hooks.initialRotation = []() -> std::optional<Quaternion> {
    if (StoryManager* story = StoryManager::instacne.Get()) return story->GetPlayerRotation();
    if (GameManagerForQuickMatch* quick = GameManagerForQuickMatch::instance.Get())
      return quick->GetPlayerRotation();
    if (TDMManager* team = TDMManager::instance.Get()) return team->PlayerRotation();
    return std::nullopt;
  };
  hooks.storyModeRunning = [] { return static_cast<bool>(StoryManager::instacne); };
}

}  // namespace gw
