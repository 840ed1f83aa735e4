#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

namespace gw {

// The match of the loaded level scene, as the characters, the in-match interface and the player's
// hooks see it, whichever manager runs it (quick match, story level, team match). A manager is a
// component that also derives from RunningMatch and publishes itself at creation; everything
// else asks Current() and never names a manager.
//
// Only one manager lives in a shipped scene. Should several be live at once, the story manager is
// asked first, then the quick-match manager, then the team-match manager.
class RunningMatch {
 public:
  enum class Precedence { Story, QuickMatch, TeamMatch };
  // What the win screen's next button does.
  enum class AfterWin {
    NextLevel,  // the same scene again, one level further
    NextWave,   // the same scene again, one wave further
    MainMenu,
  };

  virtual ~RunningMatch() = default;

  // The live manager of highest precedence, or null (menus, scenes without a manager).
  static RunningMatch* Current();
  // At creation: takes the manager's place when that place is empty or its holder is gone. A
  // manager destroyed with its scene reads as absent at once.
  template <class Manager>
  static void Publish(Manager& manager, Precedence precedence) {
    Place(static_cast<Component&>(manager), static_cast<RunningMatch&>(manager), precedence);
  }

  // The player's initial view in the level being played.
  virtual Quaternion PlayerStartRotation() = 0;
  // A character on the enemy side has started. Managers that count enemies alive count it in;
  // those whose spawners count at spawn time ignore it.
  virtual void CountEnemyIn() {}
  // A character died, on the player's side (`friendly`) or the enemy's: the manager updates its
  // counters and decides, by its own rule, whether that wins or loses the match. Runs on every
  // death, even after the match was decided.
  virtual void CountDeath(bool friendly) = 0;
  // The level opens with an intro: auto-shooting waits until the manager ends it, and the skip
  // button ends it early.
  virtual bool PlaysIntro() const { return false; }
  virtual void SkipIntro() {}
  // The manager hands the player the level's weapon itself, so the stored weapon is not selected.
  virtual bool HandsOutLevelWeapon() const { return false; }
  // The player may change weapons from the interface's weapon change panel. Not where the match
  // hands out the weapons itself: a story level's own weapon, gun game's weapon at every kill.
  virtual bool AllowsWeaponChange() const { return true; }
  virtual AfterWin NextAfterWin() const { return AfterWin::NextLevel; }
  // What the player has to do in this level, in a few words for the interface; empty for none.
  // A view of a fixed text: the interface asks every frame, and a string made each time would be
  // an allocation per frame for a line that never changes.
  virtual std::string_view Objective() const { return {}; }
  // The enemies the match still counts as alive or still to kill, when it keeps such a count.
  virtual std::optional<int> EnemiesLeft() const { return std::nullopt; }
  // The bombs still to defuse, in levels won by defusing them.
  virtual std::optional<int> BombsLeft() const { return std::nullopt; }

 protected:
  // The rule of levels won by clearing them: a companion's death counts against the companions, an
  // enemy's against `enemiesAlive`; with none left and `clearingWins`, the level is won.
  static void CountDeathInLevel(bool friendly, int32_t& enemiesAlive, bool clearingWins);

 private:
  static void Place(Component& holder, RunningMatch& match, Precedence precedence);
};

}  // namespace gw
