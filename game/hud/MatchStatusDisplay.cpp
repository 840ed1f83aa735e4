#include "game/hud/MatchStatusDisplay.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudPlayer.h"
#include "game/hud/HudWidgets.h"
#include "game/match/RunningMatch.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"

namespace gw {
namespace {

void Show(const Ref<Text>& widget, std::string_view text) {
  Text* label = widget.Get();
  if (!label) return;
  bool on = !text.empty();
  if (label->gameObject().activeSelf() != on) label->gameObject().SetActive(on);
  if (label->text != text) label->SetText(std::string(text));
}

// Without a count of its own, the match's enemies left are the hostile characters alive now.
int LiveEnemies(World& world) {
  int count = 0;
  for (AiAgent* agent : AiAgent::LiveAgents(world))
    if (!agent->friendly) ++count;
  return count;
}

}  // namespace

void MatchStatusDisplay::Describe(Describer& d) {
  d.Field("player", player);
}

std::string MatchStatusDisplay::EnemiesLeftText(std::optional<int> left) {
  if (!left) return {};
  return "ENEMIES LEFT: " + std::to_string(std::max(0, *left));
}

std::string MatchStatusDisplay::BombsLeftText(int left) {
  return "BOMBS LEFT: " + std::to_string(std::max(0, left));
}

void MatchStatusDisplay::Awake() {
  // The lines sit over the sky, which is pale: without a dark backing the light text is hard to
  // read. Made first, so that it is drawn behind them.
  backing_ = &HudWidgets::MakeImage(world(), gameObject(), "ObjectiveBacking", {0.5f, 1}, {0, -60},
                                    {640, 84}, Color(0.05f, 0.06f, 0.05f, 0.55f));
  objective_ = &HudWidgets::MakeText(world(), gameObject(), "ObjectiveText", {0.5f, 1}, {0, -40},
                                     {900, 44}, 30, Color(1, 1, 1, 1));
  enemies_ = &HudWidgets::MakeText(world(), gameObject(), "EnemiesLeftText", {0.5f, 1}, {0, -80},
                                   {600, 36}, 26, Color(1, 0.75f, 0.6f, 1));
  reserve_ = &HudWidgets::MakeText(world(), gameObject(), "ReserveAmmoText", {1, 0}, {-220, 45},
                                   {200, 36}, 26, Color(0.8f, 0.8f, 0.8f, 1));
}

void MatchStatusDisplay::LateUpdate() {
  RunningMatch* match = RunningMatch::Current();
  std::string_view objective = match ? match->Objective() : std::string_view();
  Show(objective_, objective);
  if (Image* backing = backing_.Get();
      backing && backing->gameObject().activeSelf() == objective.empty())
    backing->gameObject().SetActive(!objective.empty());
  // A match without the objective lines shows neither; where bombs win the level, the enemies are
  // only in the way: the line counts the bombs.
  std::optional<int> left, bombs;
  if (match && !objective.empty()) {
    bombs = match->BombsLeft();
    if (!bombs) {
      left = match->EnemiesLeft();
      if (!left) left = LiveEnemies(world());
    }
  }
  // The lines are written out only when their numbers change; every frame still shows them, so
  // a line hidden or overwritten elsewhere comes back as before.
  if (!enemiesShown_ || left != enemiesLeft_ || bombs != bombsLeft_) {
    enemiesLeft_ = left;
    bombsLeft_ = bombs;
    enemiesText_ = bombs ? BombsLeftText(*bombs) : EnemiesLeftText(left);
    enemiesShown_ = true;
  }
  Show(enemies_, enemiesText_);
  PlayerController* owner = HudPlayer(world(), player);
  WeaponController* gun = owner ? owner->currentWeapon() : nullptr;
  std::optional<int> reserve;
  if (gun) reserve = std::max(0, gun->reserveRounds);
  if (!reserveShown_ || reserve != reserveRounds_) {
    reserveRounds_ = reserve;
    reserveText_ = reserve ? "/ " + std::to_string(*reserve) : std::string();
    reserveShown_ = true;
  }
  Show(reserve_, reserveText_);
}

}  // namespace gw
