/*
 * Runs story levels in a small scene and checks what the manager does at set-up and at the later
 * moments of the intro. A test fills the static CommonInfo fields first, because the manager takes
 * its level, monster kind and companion from them, then calls OpenStory and lets time pass with
 * Seconds. The checks then read object activity, cursor state, weapon index and the shared
 * auto-shoot flag. Times are placed just before and just after each expected moment, so a changed
 * delay in the manager shows up as a failed check on one side.
 */
#include "game/match/StoryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

struct StoryLevel {
  GameObject* level;
  GameObject* zombies;
  GameObject* creatures;
  GameObject* companion;
  GameObject* cameraPath;
  GameObject* start;
  AudioSource* briefing;
};

// A story scene of three levels (cut-scene C, skip delay S per level), the in-match interface,
// a player with twenty weapon slots and two gameplay controls.
class StoryManagerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  struct Timing {
    float cameraTime;
    float skipOnTimer;
  };

  void SetUp() override { AudioSystem::RegisterClip("test-briefing", 4.0f); }

  void OpenStory(std::vector<Timing> timings = {{6, 2}, {2, 3}, {4, 1}},
                 std::function<void(StoryManager&)> configure = {}) {
    // The scene is built inside this callback, which holds timings and configure by value, so it
    // does not depend on the arguments of OpenStory staying alive.
    Open(
        [this, timings, configure](test::SceneBuild& b) {
          manager = b.With<StoryManager>("StoryManager");
          hud = test::HudRig::Build(b);
          rig = test::BuildPlayer(b);
          manager->player = &rig.player->transform();
          manager->weapons = rig.inventory;
          for (const char* name : {"MedkitButton", "PauseButton"}) {
            // The list is only added to here. A test that opens the scene more than once has to
            // clear controls itself, or ControlsShown would follow pointers from the earlier
            // scene.
            controls.push_back(b.Object(name, &hud.ui->gameObject()));
            manager->gameplayButtons.emplace_back(controls.back());
          }
          skip = b.Object("SkipButton", &hud.ui->gameObject(), false);
          manager->skipButton = skip;
          levels.clear();
          for (size_t i = 0; i < timings.size(); ++i) {
            StoryLevel l;
            l.level = b.Object("Level" + std::to_string(i + 1));
            l.briefing = l.level->AddComponent<AudioSource>();
            // Kept silent on waking, so that a playing briefing can only mean that it was started
            // later.
            l.briefing->playOnAwake = false;
            l.briefing->clip = engine.audio().FindClip("test-briefing");
            l.zombies = b.Object("Zombies", l.level, false);
            l.creatures = b.Object("Creatures", l.level, false);
            l.companion = b.Object("Companion", l.level, false);
            l.cameraPath = b.Object("CameraPath", l.level);
            l.start = b.Object("Start", l.level);
            // Each start has its own place and direction: index 0 is at x 5 facing 0 degrees,
            // index 2 at x 15 facing 180. A player put at the wrong start is therefore noticed.
            l.start->transform().SetLocalPosition({5.0f * static_cast<float>(i + 1), 0, -3});
            l.start->transform().SetLocalRotation(
                Quaternion::Euler(0, 90.0f * static_cast<float>(i), 0));
            LevelInfoStoryMode row;
            row.levelObject = l.level;
            row.playerStartingPoint = &l.start->transform();
            row.campanionObject = l.companion;
            row.zombiesObject = l.zombies;
            row.createrObject = l.creatures;
            // Indices 16 to 18 for the three default levels, inside the rig's twenty slots and
            // different for each level.
            row.weaponIndex = 16 + static_cast<int>(i);
            row.cameraPath = l.cameraPath;
            row.CameraTime = timings[i].cameraTime;
            row.skipOnTimer = timings[i].skipOnTimer;
            // Only the second level has the rule off, which lets a test see the row's value
            // replace a shared flag that was on.
            row.winWhenAllZombieKilled = i != 1;
            manager->levelInfos.push_back(row);
            levels.push_back(l);
          }
          // Runs after the rows are filled, so a test's changes win over the defaults above.
          if (configure) configure(*manager);
        },
        "Story");
  }

  // True only when both controls are active; one hidden control is enough for false. It would also
  // be true for an empty list.
  bool ControlsShown() const {
    for (GameObject* c : controls)
      if (!c->activeSelf()) return false;
    return true;
  }

  StoryManager* manager = nullptr;
  test::HudRig hud;
  test::PlayerRig rig;
  std::vector<GameObject*> controls;
  GameObject* skip = nullptr;
  std::vector<StoryLevel> levels;
};

TEST_F(StoryManagerTest, TheHandedOverLevelIsSetUpBeforeTheFirstFrame) {
  CommonInfo::levelToLoad = 2;
  CommonInfo::monster = "creture";
  CommonInfo::canGoWithExtraPlayer = true;
  // A value other than zero, so that a reset during set-up would be seen below.
  CommonInfo::frindlyAlive = 1;
  OpenStory();
  EXPECT_EQ(StoryManager::instacne.Get(), manager);
  EXPECT_EQ(manager->levelIndex, 2);
  EXPECT_TRUE(manager->isCretureMode);
  EXPECT_TRUE(manager->goWithExtraPlayer);
  EXPECT_FALSE(levels[0].level->activeSelf());
  EXPECT_FALSE(levels[1].level->activeSelf());
  EXPECT_TRUE(levels[2].level->activeSelf());
  EXPECT_TRUE(levels[2].creatures->activeSelf());
  EXPECT_FALSE(levels[2].zombies->activeSelf());
  EXPECT_TRUE(levels[2].companion->activeSelf());
  EXPECT_TRUE(CommonInfo::killEnemiesToWin);
  EXPECT_EQ(CommonInfo::frindlyAlive, 1) << "the shared counters are not reset here";
  Vector3 at = rig.player->transform().position();
  // Level index 2 starts at x = 5 * (2 + 1) = 15.
  EXPECT_FLOAT_EQ(at.x, 15);
  EXPECT_FLOAT_EQ(at.z, -3);
  // Rotations are compared by the angle between them, which leaves room for rounding in the
  // quaternions.
  EXPECT_LT(Quaternion::Angle(manager->GetPlayerRotation(), Quaternion::Euler(0, 180, 0)), 0.5f);
  EXPECT_LT(Quaternion::Angle(rig.player->transform().rotation(), Quaternion::Euler(0, 180, 0)),
            0.5f)
      << "the look controller takes the view from the manager";
  EXPECT_FALSE(ControlsShown());
  EXPECT_FALSE(skip->activeSelf());
}

TEST_F(StoryManagerTest, AStoryModeOtherThanMultiplayerLeavesTheCompanionOffAndZombiesOn) {
  CommonInfo::levelToLoad = 1;
  CommonInfo::monster = "zombie";
  CommonInfo::canGoWithExtraPlayer = false;
  // Starts as true because row 1 holds false; only a real write by the manager can make the last
  // check pass.
  CommonInfo::killEnemiesToWin = true;
  OpenStory();
  EXPECT_FALSE(levels[1].companion->activeSelf());
  EXPECT_TRUE(levels[1].zombies->activeSelf());
  EXPECT_FALSE(levels[1].creatures->activeSelf());
  EXPECT_FALSE(CommonInfo::killEnemiesToWin) << "the row's rule replaces the old one";
}

TEST_F(StoryManagerTest, TestingSetUpIgnoresTheHandOver) {
  // The shared values disagree with each testing value set below: level 0 against 1, zombies
  // against creatures, no companion against a companion.
  CommonInfo::levelToLoad = 0;
  CommonInfo::monster = "zombie";
  CommonInfo::canGoWithExtraPlayer = false;
  OpenStory({{6, 2}, {2, 3}, {4, 1}}, [](StoryManager& m) {
    m.isTesting = true;
    m.levelToTest = 1;
    m.goWithCampanion = true;
    m.autoShoot = true;
    m.isCretureMode = true;
  });
  EXPECT_EQ(manager->levelIndex, 1);
  EXPECT_TRUE(levels[1].level->activeSelf());
  EXPECT_TRUE(levels[1].companion->activeSelf());
  EXPECT_TRUE(levels[1].creatures->activeSelf()) << "the designer's kind, not the shared one";
  EXPECT_TRUE(hud.ui->canAutoShoot) << "the testing value, held back through the intro";
}

TEST_F(StoryManagerTest, BriefingPointerAndWeaponComeOnTheirTimes) {
  CommonInfo::levelToLoad = 0;
  OpenStory();
  EXPECT_TRUE(platform.CursorLock() == CursorLockMode::Locked) << "the look controller's lock";
  EXPECT_EQ(rig.inventory->currentWeaponIndex, -1) << "no stored weapon in a story level";
  // The running time after each wait is 0.45, 0.55, 1.45, 1.55, 1.85 and 6.05 s. So the briefing
  // must start near 0.5 s, the pointer must come free near 1.5 s, the weapon must be there by 1.85
  // s, and the lock must be back just after the cut-scene's 6 s.
  Seconds(0.45);
  EXPECT_FALSE(levels[0].briefing->isPlaying());
  Seconds(0.1);
  EXPECT_TRUE(levels[0].briefing->isPlaying());
  Seconds(0.9);
  EXPECT_FALSE(platform.CursorVisible());
  Seconds(0.1);
  EXPECT_TRUE(platform.CursorVisible());
  EXPECT_TRUE(platform.CursorLock() == CursorLockMode::None);
  Seconds(0.3);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 16) << "the level's weapon, after the switch";
  Seconds(4.2);
  EXPECT_TRUE(platform.CursorLock() == CursorLockMode::Locked) << "the look has it again at C";
  EXPECT_FALSE(platform.CursorVisible());
}

class StorySubtitlesTest : public StoryManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StorySubtitlesTest, TheBriefingsSubtitlesShowWhileItIsSpokenWhenWanted) {
  bool wanted = GetParam();
  CommonInfo::levelToLoad = 1;
  OpenStory({{6, 2}, {2, 3}});
  // The panel and its text are attached after the scene has opened, and the preference is written
  // then too. This works as long as the manager reads them when the briefing starts, not during
  // set-up.
  GameObject* panel = engine.CreateObject("SubtitlePanel");
  panel->SetActive(false);
  Text* text = panel->AddComponent<Text>();
  manager->subtitlePanel = panel;
  manager->subtitleText = text;
  // The text stays for 3 s. It appears between 0.45 and 0.55 s, so at the last check, at 3.55 s,
  // it has to be gone whichever moment it was.
  manager->subtitleSeconds = 3;
  manager->levelInfos[1].briefing = "Reach the survivors.";
  SavedKeys::Write(engine, SavedKeys::Subtitles, wanted ? 1 : 0);
  Seconds(0.45);
  EXPECT_FALSE(panel->activeSelf());
  Seconds(0.1);
  EXPECT_EQ(panel->activeSelf(), wanted);
  if (wanted) {
    EXPECT_EQ(text->text, "Reach the survivors.");
  }
  Seconds(3);
  EXPECT_FALSE(panel->activeSelf()) << "gone once the briefing is over";
}
INSTANTIATE_TEST_SUITE_P(WantedOrNot, StorySubtitlesTest, ::testing::Bool());

// Uses one level whose skip delay is shorter than its cut-scene and one where it is longer, since
// the button's hiding time follows a different rule in each. The shared auto-shoot flag has to
// change together with the controls.
TEST_F(StoryManagerTest, ControlsAndSkipButtonFollowTheCutSceneAndTheSkipDelay) {
  struct Check {
    float at;
    bool skipShown, controlsShown;
  };
  struct Case {
    int level;
    std::vector<Check> timeline;
  };
  const Case cases[] = {
      // C 6, S 2: the button shows at S and goes at C, with the controls' return.
      {0,
       {{1.95f, false, false},
        {2.05f, true, false},
        {5.95f, true, false},
        {6.05f, false, true},
        {20, false, true}}},
      // C 2, S 3: the controls return at C; the button shows at S and goes at C + S.
      {1,
       {{1.95f, false, false},
        {2.05f, false, true},
        {2.95f, false, true},
        {3.05f, true, true},
        {4.95f, true, true},
        {5.05f, false, true},
        {20, false, true}}},
  };
  for (const Case& c : cases) {
    CommonInfo::levelToLoad = c.level;
    CommonInfo::autoShoot = true;
    // OpenStory appends to this list, so the controls of the previous case are dropped first.
    controls.clear();
    OpenStory();
    // The checks are given in seconds since this opening, while the engine's clock may already
    // have moved on.
    double t0 = engine.clock().time();
    EXPECT_FALSE(CommonInfo::autoShoot) << c.level << ": held off through the cut-scene";
    for (const Check& check : c.timeline) {
      // Waits only for what is left until the check's time: going from 1.95 to 2.05 takes about
      // 0.1 s. Measuring from the clock keeps frame rounding from adding up over the timeline.
      Seconds(check.at - (engine.clock().time() - t0));
      EXPECT_EQ(skip->activeSelf(), check.skipShown) << c.level << " at " << check.at;
      EXPECT_EQ(ControlsShown(), check.controlsShown) << c.level << " at " << check.at;
      EXPECT_EQ(CommonInfo::autoShoot, check.controlsShown) << c.level << " at " << check.at;
    }
  }
}

TEST_F(StoryManagerTest, SkipEndsTheCutSceneAndTheCutSceneTimeRunsItsStepsAgain) {
  CommonInfo::levelToLoad = 0;  // C 6, S 2
  CommonInfo::autoShoot = true;
  OpenStory();
  // Lies between S = 2, when the button appears, and C = 6, when the cut-scene would end by
  // itself.
  Seconds(3);
  ASSERT_TRUE(skip->activeSelf());
  hud.ui->SkipButtonClick();
  EXPECT_FALSE(levels[0].cameraPath->activeSelf()) << "switching the path off ends the cut-scene";
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_FALSE(skip->activeSelf());

  // The player hides the controls again (say, a layout change); the cut-scene time still ends.
  for (GameObject* c : controls) c->SetActive(false);
  // Both flags are put back to their state during the intro, so a true value afterwards can only
  // come from the steps at C.
  CommonInfo::autoShoot = false;
  hud.ui->canAutoShoot = true;
  // Now at about 6.1 s, just past C = 6. The further 3 s below reach 9.1 s, past C + S = 8.
  Seconds(3.1);
  EXPECT_TRUE(ControlsShown()) << "at C the hand-over runs again";
  EXPECT_TRUE(CommonInfo::autoShoot);
  Seconds(3);
  EXPECT_FALSE(skip->activeSelf()) << "the routine armed at C sets it inactive at C + S";
}

TEST_F(StoryManagerTest, ALevelIndexOutsideTheListPlaysNothingAndWarns) {
  CommonInfo::levelToLoad = 7;
  OpenStory();
  Seconds(8);
  for (const StoryLevel& l : levels) EXPECT_FALSE(l.level->activeSelf());
  EXPECT_TRUE(log.Contains("StoryManager: no level 7 among 3 levels; nothing is played"));
  EXPECT_EQ(manager->GetPlayerRotation(), Quaternion::Identity());
  // Skipping has to work without a current level too: it must not reach for a row that is absent,
  // and the controls are on show afterwards.
  manager->SkipAnimationButtonClick();
  EXPECT_TRUE(ControlsShown());
}

}  // namespace
}  // namespace gw
