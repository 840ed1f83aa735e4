/*
 * Tests how the quick match manager turns the choices handed over in CommonInfo into a running
 * level: which level object is active, where the player starts, which win rules hold, which
 * monster group wakes and how the countdown ends the game. OpenLevels builds three similar levels,
 * and the manager reads the hand-over while that scene opens. CommonInfo, withHud and timerSeconds
 * therefore have to be set before the call, and the designer's own settings go through its
 * callback. The checks then read the manager, the level objects and the interface.
 */
#include "game/match/GameManagerForQuickMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// Halves round to the even second: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. For 61.4 one
// minute is taken off first and the remaining 1.4 rounds to 1, hence "1:1".
TEST(ConvertSecondsTest, MinutesAndRoundedSecondsWithoutLeadingZeros) {
  struct Case {
    float countDown;
    const char* text;
  };
  const Case cases[] = {
      {125, "2:5"},
      {60, "1:0"},
      {59, "0:59"},
      {3, "0:3"},
      {0, "0:0"},
      {3600, "60:0"},
      {61.4f, "1:1"},
      {0.5f, "0:0"},
      {1.5f, "0:2"},
      {2.5f, "0:2"},
      // The seconds are rounded after the minutes are taken, so just under a minute shows 60.
      {59.6f, "0:60"},
      {119.5f, "1:60"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManagerForQuickMatch::ConvertSeconds(c.countDown), c.text) << c.countDown;
}

// Three levels side by side, each with its groups, companion, bomb holder and start.
struct LevelObjects {
  GameObject* level;
  GameObject* zombies;
  GameObject* cretures;
  GameObject* companion;
  GameObject* bombs;
  GameObject* start;
};

class GameManagerForQuickMatchTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // Builds the manager, the optional interface, the player and three level rows. The configure
  // step runs last in the build, when the rows are already in the list, so a test can change both
  // flags and rows before the manager starts.
  void OpenLevels(std::function<void(GameManagerForQuickMatch&)> configure = {}) {
    Open([this, configure](test::SceneBuild& b) {
      manager = b.With<GameManagerForQuickMatch>("GameManager");
      if (withHud) hud = test::HudRig::Build(b);
      player = b.Object("Player");
      manager->player = &player->transform();
      // A test may open several scenes in turn, and entries from the previous one would point at
      // objects that are gone.
      levels.clear();
      for (int i = 0; i < 3; ++i) {
        std::string n = "Level" + std::to_string(i);
        LevelObjects o;
        o.level = b.Object(n);
        o.zombies = b.Object("Zombies", o.level, false);
        o.cretures = b.Object("Cretures", o.level, false);
        o.companion = b.Object("Companion", o.level);
        o.bombs = b.Object("Bombs", o.level);
        o.start = b.Object("Start", o.level);
        // Position and turn differ per level so that a wrong start shows up: level 1 starts at
        // (10, 0, 5) turned 90 degrees, level 2 at (20, 0, 5) turned 180.
        o.start->transform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 5});
        o.start->transform().SetLocalRotation(
            Quaternion::Euler(0, 90.0f * static_cast<float>(i), 0));
        LevelInfo row;
        row.level = o.level;
        row.campanionObject = o.companion;
        row.bombObject = o.bombs;
        row.playerPosition = &o.start->transform();
        row.timer = timerSeconds;
        row.zombies = o.zombies;
        row.cretures = o.cretures;
        manager->levelInfos.push_back(row);
        levels.push_back(o);
      }
      if (configure) configure(*manager);
    });
  }

  // The countdown texts shown, one entry per change.
  std::vector<std::string> WatchTimerTexts(int frames) {
    // The text is sampled before each frame, so the first entry is what the interface showed right
    // after opening. Comparing with the last entry alone is enough because a countdown text stays
    // up for many frames.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      if (shown.empty() || shown.back() != hud.timerText->text)
        shown.push_back(hud.timerText->text);
      Frames(1);
    }
    return shown;
  }

  // Both this and timerSeconds are read inside OpenLevels, so changing them afterwards has no
  // effect on the open scene.
  bool withHud = true;
  float timerSeconds = 3;
  GameManagerForQuickMatch* manager = nullptr;
  GameObject* player = nullptr;
  test::HudRig hud;
  std::vector<LevelObjects> levels;
};

TEST_F(GameManagerForQuickMatchTest, OnlyTheHandedOverLevelIsActiveAndItsManagerIsPublished) {
  CommonInfo::levelToLoad = 1;
  CommonInfo::mode = "singleNormalMode";
  CommonInfo::monster = "zombie";
  // Counts left over from an earlier match; they start above zero so that the reset to 0 checked
  // below is visible.
  CommonInfo::frindlyAlive = 2;
  CommonInfo::bombsToDiffuse = 4;
  CommonInfo::enemiesAliveForSpawner = 1;
  OpenLevels();
  EXPECT_EQ(GameManagerForQuickMatch::instance.Get(), manager);
  EXPECT_EQ(manager->levelIndex, 1);
  EXPECT_FALSE(levels[0].level->activeSelf());
  EXPECT_TRUE(levels[1].level->activeSelf());
  EXPECT_FALSE(levels[2].level->activeSelf());
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 0);
}

TEST_F(GameManagerForQuickMatchTest, PlayerIsPlacedAtTheLevelStartAndLooksItsWay) {
  CommonInfo::levelToLoad = 2;
  OpenLevels();
  Vector3 at = player->transform().position();
  EXPECT_FLOAT_EQ(at.x, 20);
  EXPECT_FLOAT_EQ(at.z, 5);
  // The start rotation is offered through GetPlayerRotation and compared by angle, since a
  // rotation that went through the transform can differ slightly from the one built here.
  EXPECT_LT(Quaternion::Angle(manager->GetPlayerRotation(), Quaternion::Euler(0, 180, 0)), 0.5f);
  EXPECT_EQ(player->transform().rotation(), Quaternion::Identity())
      << "the look controller takes the view, not the manager";
}

// The flags follow from the mode: killAll holds exactly when neither the timer nor the bomb rule
// does, and the companion comes with the three modes for more players. Objects of the level are
// checked too, as the companion, the bombs and the timer panel must agree with the flags.
TEST_F(GameManagerForQuickMatchTest, ModeStringSetsTheLevelRules) {
  struct Case {
    const char* mode;
    bool timer, bomb, companion, killAll;
  };
  const Case cases[] = {
      {"singleNormalMode", false, false, false, true},
      {"singleBombMode", false, true, false, false},
      {"singleTimerMode", true, false, false, false},
      {"multiplerNormalMode", false, false, true, true},
      {"multiplayerBombMode", false, true, true, false},
      {"multiplayerTimerMode", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CommonInfo::mode = c.mode;
    OpenLevels();
    EXPECT_EQ(manager->timerLevel, c.timer);
    EXPECT_EQ(manager->bombDiffuseLevel, c.bomb);
    EXPECT_EQ(manager->goWithCampanionLevel, c.companion);
    EXPECT_EQ(manager->killAllEemies, c.killAll);
    // A timer level is also won by clearing it, although killAllEemies itself stays false there,
    // so callers need this method and not the flag.
    EXPECT_EQ(manager->KillAllEnemiesThenWinLevel(), c.killAll || c.timer);
    EXPECT_EQ(levels[0].companion->activeSelf(), c.companion);
    EXPECT_EQ(levels[0].bombs->activeSelf(), c.bomb);
    EXPECT_EQ(hud.timerPanel->activeSelf(), c.timer);
  }
}

// A mode string that matches none of the known ones leaves the flags as set in the scene, and the
// level's objects still follow those flags.
TEST_F(GameManagerForQuickMatchTest, UnknownModeKeepsTheDesignersFlags) {
  CommonInfo::mode = "MultiplerNormalMode";  // case matters
  OpenLevels([](GameManagerForQuickMatch& m) {
    m.bombDiffuseLevel = true;
    m.goWithCampanionLevel = true;
  });
  EXPECT_TRUE(manager->bombDiffuseLevel);
  EXPECT_TRUE(manager->goWithCampanionLevel);
  EXPECT_TRUE(levels[0].bombs->activeSelf());
  EXPECT_TRUE(levels[0].companion->activeSelf());

  CommonInfo::mode = "";
  OpenLevels();
  EXPECT_TRUE(manager->killAllEemies) << "with all three flags off the level is cleared to win";
  EXPECT_FALSE(levels[0].bombs->activeSelf());
  EXPECT_FALSE(levels[0].companion->activeSelf());
}

// The two exact strings override the designer's flag in either direction, while any other text
// leaves it: "other" with the flag on still wakes the creatures. Exactly one of the two groups
// ends up active.
TEST_F(GameManagerForQuickMatchTest, MonsterKindWakesZombiesOrCreatures) {
  struct Case {
    const char* monster;
    bool designerCreature;
    bool creatures;
  };
  const Case cases[] = {
      {"zombie", true, false},
      {"creture", false, true},
      {"Creture", false, false},
      {"other", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monster);
    CommonInfo::monster = c.monster;
    OpenLevels([&c](GameManagerForQuickMatch& m) { m.isCreture = c.designerCreature; });
    EXPECT_EQ(manager->isCreture, c.creatures);
    EXPECT_EQ(levels[0].cretures->activeSelf(), c.creatures);
    EXPECT_EQ(levels[0].zombies->activeSelf(), !c.creatures);
  }
}

// Each hand-over value contradicts the test setting beside it: level 0 against 2, zombie against
// creatures, autoShoot off against on. The last one is written back to CommonInfo, so the shared
// value changes as well.
TEST_F(GameManagerForQuickMatchTest, TestingSetUpIgnoresTheHandOver) {
  CommonInfo::levelToLoad = 0;
  CommonInfo::mode = "singleTimerMode";
  CommonInfo::monster = "zombie";
  CommonInfo::autoShoot = false;
  OpenLevels([](GameManagerForQuickMatch& m) {
    m.isTesting = true;
    m.levelToTest = 2;
    m.isCretureMode = true;
    m.autoShoot = true;
    m.bombDiffuseLevel = true;
  });
  EXPECT_EQ(manager->levelIndex, 2);
  EXPECT_TRUE(levels[2].level->activeSelf());
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_TRUE(manager->isCreture);
  EXPECT_TRUE(levels[2].cretures->activeSelf());
  EXPECT_FALSE(manager->timerLevel) << "the shared mode is ignored";
  EXPECT_TRUE(manager->bombDiffuseLevel);
}

TEST_F(GameManagerForQuickMatchTest, CountdownShowsEachSecondThenEndsTheGameAtZero) {
  CommonInfo::mode = "singleTimerMode";
  timerSeconds = 3;
  OpenLevels();
  EXPECT_TRUE(log.Contains("Timer"));
  EXPECT_TRUE(hud.timerPanel->activeSelf());
  EXPECT_EQ(hud.timerText->text, "0:3");
  Seconds(1);
  EXPECT_EQ(hud.timerText->text, "0:2");
  Seconds(1);
  EXPECT_EQ(hud.timerText->text, "0:1");
  // At this point the timer reaches 0 and the end of the game begins, but the text is no longer
  // updated, so the last second stays on screen.
  Seconds(1);
  EXPECT_EQ(manager->timer, 0);
  EXPECT_EQ(hud.timerText->text, "0:1") << "0:0 is never shown";
  EXPECT_FALSE(hud.gameOverPanel->activeSelf()) << "the game-over screen follows 2 s later";
  Seconds(2);
  EXPECT_TRUE(hud.gameOverPanel->activeSelf());
  // The clock stops along with the game-over screen, and not yet when the timer runs out.
  EXPECT_EQ(engine.clock().timeScale(), 0);
}

TEST_F(GameManagerForQuickMatchTest, CountdownTextsInOrderAndNeverZero) {
  CommonInfo::mode = "multiplayerTimerMode";
  timerSeconds = 65;
  OpenLevels();
  // 66 seconds at 60 frames each, one second more than the countdown, so a wrongly shown "0:0"
  // would be caught as a 66th text.
  std::vector<std::string> shown = WatchTimerTexts(66 * 60);
  ASSERT_EQ(shown.size(), 65u);
  EXPECT_EQ(shown.front(), "1:5");
  // Entry n shows 65 - n seconds, so entry 5 is the full minute and entry 6 the first text below
  // it.
  EXPECT_EQ(shown[5], "1:0");
  EXPECT_EQ(shown[6], "0:59");
  EXPECT_EQ(shown.back(), "0:1");
}

// A zero timer means that no countdown starts, not that it has already run out: the text is not
// even written and ten seconds later the game is still on.
TEST_F(GameManagerForQuickMatchTest, TimerOfZeroShowsThePanelButNeverCountsOrEnds) {
  CommonInfo::mode = "singleTimerMode";
  timerSeconds = 0;
  OpenLevels();
  EXPECT_TRUE(hud.timerPanel->activeSelf());
  Seconds(10);
  EXPECT_EQ(hud.timerText->text, "");
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
}

TEST_F(GameManagerForQuickMatchTest, CountdownStandsStillWhileTimeIsStopped) {
  CommonInfo::mode = "singleTimerMode";
  timerSeconds = 3;
  OpenLevels();
  // Ten seconds of frames pass with the scale at 0, and the one scaled second after it takes off a
  // single step, so no stopped time is made up for later.
  engine.clock().SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(hud.timerText->text, "0:3");
  engine.clock().SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(hud.timerText->text, "0:2");
}

TEST_F(GameManagerForQuickMatchTest, StopTimerEndsTheCountdownOfATimerLevelOnly) {
  CommonInfo::mode = "singleTimerMode";
  timerSeconds = 3;
  OpenLevels();
  Seconds(1);
  manager->StopTimer();
  // Five seconds would cover the two left on the timer and the two before the game-over screen, so
  // a countdown still running would show.
  Seconds(5);
  EXPECT_EQ(hud.timerText->text, "0:2");
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
}

TEST_F(GameManagerForQuickMatchTest, CountdownRunsWithoutAnInterface) {
  // Without an interface there is no text or panel to write to, yet the timer must still count
  // down to 0.
  withHud = false;
  CommonInfo::mode = "singleTimerMode";
  timerSeconds = 2;
  OpenLevels();
  Seconds(2);
  EXPECT_EQ(manager->timer, 0);
}

TEST_F(GameManagerForQuickMatchTest, ALevelIndexBeyondTheListPlaysNothingAndSaysSo) {
  // The list has three rows, so index 7 has none. All levels stay off, a warning names the index,
  // and the player's rotation falls back to identity.
  CommonInfo::levelToLoad = 7;
  OpenLevels();
  for (const LevelObjects& o : levels) EXPECT_FALSE(o.level->activeSelf());
  bool warned = false;
  for (const LogLine& line : log.Lines())
    warned |= line.level == LogLevel::Warning && line.text.find("no level 7") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(manager->GetPlayerRotation(), Quaternion::Identity());
  // The frames check that updates also cope with having no level.
  Frames(5);
}

TEST_F(GameManagerForQuickMatchTest, ARowWithoutCompanionSkipsTheCompanionSteps) {
  CommonInfo::mode = "multiplerNormalMode";
  OpenLevels([](GameManagerForQuickMatch& m) {
    // The row is changed before the manager starts; the mode then still sets its flags even though
    // there is no companion to activate.
    for (LevelInfo& row : m.levelInfos) row.campanionObject = nullptr;
  });
  EXPECT_TRUE(manager->goWithCampanionLevel);
  EXPECT_TRUE(manager->killAllEemies);
}

}  // namespace
}  // namespace gw
