#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LevelInfoStoryMode.h"
#include "game/match/RunningMatch.h"

namespace gw {

class Text;
class WeaponInventory;

// The manager of a story scene. The scene holds all of its story levels side by side; at creation
// the manager reads the menu's hand-over and switches every level off; before the first frame it
// wakes the chosen one, sets its win rule, places the player, brings the companion along when
// asked, wakes the zombies or the creatures and runs the opening: the cut-scene with the gameplay
// controls hidden, the briefing 0.5 s in (with its subtitles when the player wants them), the
// pointer freed and the level's weapon handed over at 1.5 s, the skip button after the skip delay.
// The controls come back when the cut-scene time has passed or the player skips.
//
// A story level is won by its last kill while the shared clearing rule is on (a win zone may
// switch the rule on later); it is lost when the player dies.
class StoryManager : public Component, public RunningMatch {
  GW_COMPONENT(StoryManager)

 public:
  // The manager of the loaded story scene; its presence says that a story level runs.
  static inline Ref<StoryManager> instacne;

  // Testing set-up: play a level of this scene by itself, without the menu's hand-over.
  bool isTesting = false;
  bool goWithCampanion = false;
  int32_t levelToTest = 0;
  bool autoShoot = false;

  // The on-screen controls hidden through the cut-scene.
  std::vector<Ref<GameObject>> gameplayButtons;
  // Bound to the interface's skip handler; inactive in the saved scene.
  Ref<GameObject> skipButton;
  // The subtitles of the briefing: the panel shown while it is spoken, and its text.
  Ref<GameObject> subtitlePanel;
  Ref<Text> subtitleText;
  float subtitleSeconds = 6;
  // Designer default, overwritten by the monster kind when not testing.
  bool isCretureMode = false;
  Ref<Transform> player;
  Ref<WeaponInventory> weapons;
  std::vector<LevelInfoStoryMode> levelInfos;

  // Run time.
  int32_t levelIndex = 0;
  bool goWithExtraPlayer = false;
  // Enemies counted alive in the story level.
  int32_t enemies = 0;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;

  // Switches the cut-scene's camera path off, which ends it, and hands the controls over at once.
  void SkipAnimationButtonClick();
  // The player's initial view in the current story level.
  Quaternion GetPlayerRotation();

  // The running match.
  Quaternion PlayerStartRotation() override { return GetPlayerRotation(); }
  void CountEnemyIn() override { enemies += 1; }
  void CountDeath(bool friendly) override;
  std::string_view Objective() const override;
  std::optional<int> EnemiesLeft() const override { return enemies; }
  bool PlaysIntro() const override { return true; }
  void SkipIntro() override { SkipAnimationButtonClick(); }
  bool HandsOutLevelWeapon() const override { return true; }
  bool AllowsWeaponChange() const override { return false; }

 private:
  // The row being played, or null when the level index names no row.
  LevelInfoStoryMode* CurrentLevel();
  void SetUpLevel();
  void WaitThenGiveWeapon();
  void FreeCursor();
  void TakePointerBack();
  void SetUpLevelAfterAnimation();
  // Shows or hides the controls; hides a showing skip button at once, otherwise arms it to show
  // (or hide) after the skip delay.
  void ProcessGamePlayButtons(bool isOn);
  Routine WaitThenPlayBriffing();
  Routine WaitThenSetUpLevel(float waitTime);
  Routine OnSkipButton(bool active);
};

}  // namespace gw
