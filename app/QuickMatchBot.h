#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class AiAgent;
class Bomb;
class Engine;
class PickupObjectsForPlayer;
class RunReport;
class Transform;
class UIManager;

// Which level the bot plays, as a level selection would hand it over: a quick-match or story
// level, or (in the team-match scene) the survival wave the menu handed over.
struct QuickMatchPlan {
  std::string scene = "QuickMatch";
  std::string mode = "singleNormalMode";
  std::string monster = "zombie";
  int level = 0;             // 0-based position in the scene's list of levels
  double giveUpAfter = 180;  // seconds of game time
};

// A simple player for headless runs. It hands a level over as the quick-match screen does (or
// plays the level a menu has handed over), loads the level scene and plays it through the player
// package's own controls: it skips a story cut-scene once the skip button shows, turns the
// player's view towards the nearest living enemy and holds the fire key, walks to a pickup lying
// close by when no enemy is near, and uses a medkit when hurt. In a bomb level it walks into the
// nearest bomb zone whenever no enemy is close and stands there, shooting what comes, until the
// bomb is defused; in a story level that clearing alone does not win it walks to the win zone.
// It walks along the navigation mesh's path, round the walls.
// It says what happens (the level or wave, each kill, each pickup, each bomb, the coins paid, the
// level unlocked) through `say`, one line each.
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
  Engine& engine() const { return engine_; }

 private:
  struct Pickup {
    Ref<PickupObjectsForPlayer> pickup;
    std::string name;
  };

  void ActOneFrame();
  // The level's name in what the bot says: "level N", or "wave N" in survival.
  std::string LevelName(const QuickMatchPlan& plan) const;
  void SayWhatIsToDo();
  void SkipCutSceneWhenOffered();
  Transform* WinZoneToReach(Vector3 here) const;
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
  double levelStart_ = 0;
  Ref<Bomb> defusing_;  // the bomb whose zone the bot walked into
  std::string defusingName_;
};

// The show of a headless run with nothing else asked for: the splash and the main menu as they
// come; the bot opens the quick match against zombies from the menu, plays its first level to the
// end, goes home and reads how many levels the menu now offers, then picks the bomb variant and
// plays its first level by defusing both bombs; all stamped in the run report. True when both
// levels were won and the menu came back. `afterFrame` runs after each frame (a window draws it).
bool PlayQuickMatchDemo(Engine& engine, RunReport& report,
                        const std::function<void()>& afterFrame = {});

// The show of a headless run with nothing else asked for: the quick match as above, then, from the
// main menu, story level 1 played to its end and survival wave 1 played to its end, each followed
// by the way home. True when all three were won. `afterFrame` as above.
bool PlayModesDemo(Engine& engine, RunReport& report, const std::function<void()>& afterFrame = {});

// From the win screen back to the main menu, behind its loading panel. False when the menu does
// not come back.
bool GoHome(QuickMatchBot& bot, RunReport& report);

}  // namespace gw
