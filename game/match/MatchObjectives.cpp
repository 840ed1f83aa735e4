// The objective lines of the three match managers, kept together so that they read alike.
#include <string_view>

#include "game/core/CommonInfo.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"

namespace gw {

std::string_view GameManagerForQuickMatch::Objective() const {
  if (bombDiffuseLevel) return "DEFUSE THE BOMBS";
  if (timerLevel) return "KILL THEM ALL BEFORE THE TIME RUNS OUT";
  if (killAllEemies) return "KILL ALL THE ENEMIES";
  return "REACH THE EXIT";
}

std::optional<int> GameManagerForQuickMatch::BombsLeft() const {
  if (!bombDiffuseLevel) return std::nullopt;
  return CommonInfo::bombsToDiffuse;
}

std::string_view StoryManager::Objective() const {
  return CommonInfo::killEnemiesToWin ? "KILL ALL THE ENEMIES" : "REACH THE EXIT";
}

// The kill-target modes have the scene's own match panel at the top (the mode, the target and the
// scores): a line of the interface's there would stand over it.
std::string_view TDMManager::Objective() const {
  if (survivalMode) return "SURVIVE THE WAVE";
  return {};
}

std::optional<int> TDMManager::EnemiesLeft() const {
  if (survivalMode) return enemiesToKillSurvial;
  return std::nullopt;
}

}  // namespace gw
