#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace gw {

class AiAgent;
class Bomb;
class Engine;
class PickupObjectsForPlayer;
class RunReport;
class UIManager;

// Which quick-match level the bot plays, as the quick-match screen would hand it over.
struct QuickMatchPlan {
  std::string scene = "QuickMatch";
  std::string mode = "singleNormalMode";
  std::string monster = "zombie";
  int level = 0;             // 0-based position in the scene's list of levels
  double giveUpAfter = 180;  // seconds of game time
};

// A simple player for headless runs. It hands a level over as the quick-match screen does, loads
// the level scene and plays it through the player package's own controls: it turns the player's
// view towards the nearest living enemy and holds the fire key, walks to a pickup lying close by
// when no enemy is near, and uses a medkit when hurt. In a bomb level it walks into the nearest
// bomb zone whenever no enemy is close and stands there, shooting what comes, until the bomb is
// defused. It says what happens (the level, each kill, each pickup, each bomb, the coins paid,
// the level unlocked) through `say`, one line each.
class QuickMatchBot {
 public:
  using Say = std::function<void(const std::string&)>;
  // Runs one frame of the engine.
  using StepFrame = std::function<void()>;

  QuickMatchBot(Engine& engine, Say say, StepFrame stepFrame);

  // Hands the level over itself, loads it and plays it to its end; true when it was won.
  bool Play(const QuickMatchPlan& plan);
  // Plays the level that is already up (handed over by the menu) to its end.
  bool PlayLoadedLevel(const QuickMatchPlan& plan);
  // Presses an interface button as a player would; false (and said) when it is not there or
  // refuses.
  bool Click(const std::string& path);
  // Lets the game run for that much real time.
  void Idle(double seconds);
  // Level buttons below `levelButtons` that are shown without their lock.
  int PlayableLevels(const std::string& levelButtons) const;
  // Runs frames until the named scene is the active one; false after `seconds` without it.
  bool WaitForScene(const std::string& name, double seconds);

  int kills() const { return kills_; }

 private:
  struct Pickup {
    Ref<PickupObjectsForPlayer> pickup;
    std::string name;
  };

  void ActOneFrame();
  void ReportDeaths();
  void ReportPickups();
  void ReportBombs();
  void ReportWin(const UIManager& ui, const QuickMatchPlan& plan, int coinsBefore);
  double GameSeconds() const;

  Engine& engine_;
  Say say_;
  StepFrame stepFrame_;
  int kills_ = 0;
  std::vector<Ref<AiAgent>> enemies_;  // living hostile agents seen so far
  int medkits_ = 0;
  int grenades_ = 0;
  int pickedCoins_ = 0;
  Ref<Bomb> defusing_;  // the bomb whose zone the bot walked into
  std::string defusingName_;
};

// The show of a headless run with nothing else asked for: the splash and the main menu as they
// come; the bot opens the quick match against zombies from the menu, plays its first level to the
// end, goes home and reads how many levels the menu now offers, then picks the bomb variant and
// plays its first level by defusing both bombs; all stamped in the run report. True when both
// levels were won and the menu came back.
bool PlayQuickMatchDemo(Engine& engine, RunReport& report);

}  // namespace gw
