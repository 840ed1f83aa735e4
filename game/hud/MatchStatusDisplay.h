#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class PlayerController;
class Text;

// What a player looks for at a glance: the objective of the level and the enemies left at the
// top of the screen, and the reserve rounds of the gun in hand beside the magazine count. Builds
// its texts under its own object; the objective and the count come from the running match.
class MatchStatusDisplay : public Component {
  GW_COMPONENT(MatchStatusDisplay)

 public:
  Ref<PlayerController> player;

  void Describe(Describer& d) override;
  void Awake() override;
  void LateUpdate() override;

  // The enemies-left line: "ENEMIES LEFT: 3"; empty when the count is unknown.
  static std::string EnemiesLeftText(std::optional<int> left);
  // In bomb levels it reads "BOMBS LEFT: 2" instead.
  static std::string BombsLeftText(int left);

 private:
  Ref<Image> backing_;
  Ref<Text> objective_;
  Ref<Text> enemies_;
  Ref<Text> reserve_;
  // What the count lines last said, so that they are formatted only when a number changes.
  std::optional<int> enemiesLeft_;
  std::optional<int> bombsLeft_;
  std::string enemiesText_;
  bool enemiesShown_ = false;
  std::optional<int> reserveRounds_;
  std::string reserveText_;
  bool reserveShown_ = false;
};

}  // namespace gw
