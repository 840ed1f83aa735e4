/*
 * Lets the bot play the game's real scenes and judges it by what it says, the kills it counts and
 * the progress that ends up saved. Bots made by the fixture step its engine themselves and leave
 * their lines in a shared list, which the tests search by prefix. The two demo tests instead write
 * through a RunReport into a string and check the order of its lines. Mode, wave and companion
 * settings travel through static members of CommonInfo, so they must be set before the bot plays.
 */
#include "app/QuickMatchBot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/RunReport.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

// The game's own scenes, played by the bot.
class QuickMatchBotTest : public test::GameScenesFixture {
 protected:
  QuickMatchBotTest() : GameScenesFixture(3) {}

  // Both callbacks capture the fixture, so a bot must not outlive its test. The second one is how
  // the bot moves time on: each call steps the engine once.
  QuickMatchBot MakeBot() {
    return QuickMatchBot(
        engine, [this](const std::string& line) { said.push_back(line); },
        [this] { engine.Step(); });
  }
  // Everything the bot said, for the message of a failed expectation.
  std::string Transcript() const {
    std::string all;
    for (const std::string& line : said) all += line + "\n";
    return all;
  }
  // Searching backward from position 0 can only match at the start of a line, so this is a prefix
  // test. Expectations can therefore stop before parts that vary, such as the seconds a win took.
  bool Said(const std::string& start) const {
    for (const std::string& line : said)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }

  // Grows over all the bots of one test. A test that asks about a single run has to clear it
  // first.
  std::vector<std::string> said;
};

TEST_F(QuickMatchBotTest, WinsTheFirstLevelAndSaysWhatHappened) {
  QuickMatchBot bot = MakeBot();
  ASSERT_TRUE(bot.Play(QuickMatchPlan{}));
  EXPECT_EQ(bot.kills(), 2);
  EXPECT_TRUE(Said("bot: quick match \"QuickMatch\", level 1, singleNormalMode, zombie"));
  EXPECT_TRUE(Said("bot: 2 enemies to clear"));
  EXPECT_TRUE(Said("bot: killed Level1/Zombies/Zombie"));
  EXPECT_TRUE(Said("bot: won level 1 in "));
  int coins = SavedKeys::Read(engine, SavedKeys::Coins);
  EXPECT_GE(coins, 50) << "the level reward at least";
  EXPECT_TRUE(Said("bot: coins paid at the win: "));
  EXPECT_TRUE(Said("bot: level 2 unlocked (\"QuickMatchsingleNormalModezombie\" = 2)"));
  // Progress is saved under scene, mode and monster together, the same three that make up the key
  // in the line above. Winning level 1 raises it to 2.
  EXPECT_EQ(SavedKeys::ReadLevelProgress(engine, "QuickMatch", "singleNormalMode", "zombie"), 2);
}

// Every level of the scene can be cleared, with either monster kind, alone or with the companion,
// against the clock or not. One case a level, so that the runs of the bot share the cores.
class QuickMatchLevelTest : public QuickMatchBotTest, public ::testing::WithParamInterface<int> {};

// Six modes with two monsters make twelve runs for each level, all in the same engine one after
// another. The list of lines is not cleared here, so a failure shows just the last line said.
TEST_P(QuickMatchLevelTest, CanBeWonInEveryVariant) {
  const char* modes[] = {"singleNormalMode",     "multiplerNormalMode", "singleTimerMode",
                         "multiplayerTimerMode", "singleBombMode",      "multiplayerBombMode"};
  for (const char* mode : modes)
    for (const char* monster : {"zombie", "creture"}) {
      SCOPED_TRACE(std::string(mode) + " " + monster);
      QuickMatchPlan plan;
      plan.level = GetParam();
      plan.mode = mode;
      plan.monster = monster;
      QuickMatchBot bot = MakeBot();
      EXPECT_TRUE(bot.Play(plan)) << (said.empty() ? "" : said.back());
      // Bombs, not kills, win the bomb variant.
      if (std::string(mode).find("Bomb") == std::string::npos) {
        EXPECT_GE(bot.kills(), 2);
      }
    }
}

// The end of the range is left out, so the levels are 0 to 3 and the cases make 48 runs in all.
INSTANTIATE_TEST_SUITE_P(Levels, QuickMatchLevelTest, ::testing::Range(0, 4));

// Every story level, by clearing it or through its win zone, with either monster kind, alone or
// with the companion; and the first survival waves.
TEST_F(QuickMatchBotTest, EveryStoryLevelAndTheFirstSurvivalWavesCanBeWon) {
  // Collected over all sixteen story runs: not every level has a cut-scene or this win zone, but
  // at least one run must meet each.
  bool skipped = false, zoneToReach = false;
  for (int level = 0; level < 4; ++level)
    for (const char* mode : {"singleMode", "multiplayerMode"})
      for (const char* monster : {"zombie", "creture"}) {
        SCOPED_TRACE(std::to_string(level) + " " + mode + " " + monster);
        // Set anew for each run, so the companion setting agrees with the mode in the plan.
        CommonInfo::canGoWithExtraPlayer = std::string(mode) == "multiplayerMode";
        QuickMatchPlan plan{"Story", mode, monster, level};
        QuickMatchBot bot = MakeBot();
        // Without this, the lines of earlier runs would satisfy the two checks below and fill the
        // transcript of a failure.
        said.clear();
        EXPECT_TRUE(bot.Play(plan)) << Transcript();
        skipped |= Said("bot: skips the cut-scene at ");
        zoneToReach |= Said("bot: 3 enemies to clear and a win zone to reach");
      }
  EXPECT_TRUE(skipped);
  EXPECT_TRUE(zoneToReach);
  // From here on the runs are survival waves. The wave number is also handed over in CommonInfo,
  // while the plan's mode and monster stay empty.
  CommonInfo::suvivalTDM = true;
  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE(wave);
    CommonInfo::currentWave = wave;
    QuickMatchBot bot = MakeBot();
    EXPECT_TRUE(bot.Play(QuickMatchPlan{"TDM", "", "", 0})) << (said.empty() ? "" : said.back());
    EXPECT_GE(bot.kills(), wave) << "an enemy may spawn and die in the 2 s before the screen";
    EXPECT_TRUE(Said("bot: won wave " + std::to_string(wave)));
  }
}

TEST_F(QuickMatchBotTest, ABombLevelIsWonByDefusingBothBombs) {
  QuickMatchPlan plan;
  plan.mode = "singleBombMode";
  QuickMatchBot bot = MakeBot();
  EXPECT_TRUE(bot.Play(plan)) << (said.empty() ? "" : said.back());
  EXPECT_TRUE(Said("bot: 2 bombs to defuse"));
  EXPECT_TRUE(Said("bot: defusing Level1/Bombs/Bomb"));
  // Either bomb may be defused first, but after the first one exactly one must be left.
  EXPECT_TRUE(Said("bot: defused Level1/Bombs/Bomb A (1 bomb left)") ||
              Said("bot: defused Level1/Bombs/Bomb B (1 bomb left)"));
  EXPECT_TRUE(Said("bot: defused Level1/Bombs/Bomb") && Said("bot: won level 1 in "));
  EXPECT_EQ(SavedKeys::ReadLevelProgress(engine, "QuickMatch", "singleBombMode", "zombie"), 2);
}

// A failed load must come back as false with a line naming the scene, rather than leave the bot
// waiting for a level.
TEST_F(QuickMatchBotTest, ASceneThatIsNotThereIsReported) {
  QuickMatchPlan plan;
  plan.scene = "Nowhere";
  QuickMatchBot bot = MakeBot();
  EXPECT_FALSE(bot.Play(plan));
  EXPECT_TRUE(Said("bot: the scene \"Nowhere\" did not load"));
}

TEST_F(QuickMatchBotTest, TheDemoGoesFromTheSplashThroughTheMenuToAWinAndBack) {
  std::ostringstream out;
  {
    // The report lives in an inner block, shorter than the stream it writes to, and lets go of the
    // engine before it ends.
    RunReport report(out);
    report.SetEngine(&engine);
    engine.LoadScene(0);
    EXPECT_TRUE(PlayQuickMatchDemo(engine, report));
    report.SetEngine(nullptr);
  }
  std::string text = out.str();
  for (const char* expected :
       {"scene \"MainMenu\"", "scene \"QuickMatch\"", "bot: won level 1", "bot: level 2 unlocked",
        "bot: back in the main menu, the quick match against zombies offers 2 playable levels",
        "bot: picks the bomb variant", "singleBombMode, zombie", "bot: defused",
        "\"QuickMatchsingleBombModezombie\" = 2"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The first find and the last rfind of the menu line must lie on either side of the match: menu,
  // match, menu again.
  EXPECT_LT(text.find("scene \"MainMenu\""), text.find("scene \"QuickMatch\""));
  EXPECT_LT(text.find("scene \"QuickMatch\""), text.rfind("scene \"MainMenu\""))
      << "home from the win screen";
  EXPECT_LT(text.find("bot: won level 1"), text.find("bot: picks the bomb variant"));
  // Compares the first defusing with the last win, so a win has to follow the bombs; the first win
  // came from the earlier match.
  EXPECT_LT(text.find("bot: defused"), text.rfind("bot: won level 1"));
  EXPECT_EQ(CommonInfo::mode, "singleBombMode") << "the menu wrote the hand-over";
}

TEST_F(QuickMatchBotTest, TheHeadlessShowGoesOnToAStoryLevelAndASurvivalWave) {
  std::ostringstream out;
  {
    RunReport report(out);
    report.SetEngine(&engine);
    engine.LoadScene(0);
    EXPECT_TRUE(PlayModesDemo(engine, report));
    report.SetEngine(nullptr);
  }
  std::string text = out.str();
  size_t at = 0;
  for (const char* expected :
       {"scene \"QuickMatch\"", "bot: won level 1", "scene \"MainMenu\"",
        "bot: opens the story and picks its first level", "scene \"Story\"",
        "bot: story \"Story\", level 1, singleMode, zombie", "bot: skips the cut-scene at",
        "bot: won level 1", "bot: level 2 unlocked (\"StorysingleModezombie\" = 2)",
        "scene \"MainMenu\"", "bot: back in the main menu, the story offers 2 playable levels",
        "bot: opens the team modes and starts survival", "scene \"TDM\"",
        "bot: survival in \"TDM\", wave 1", "bot: the wave is won by 1 death", "bot: won wave 1",
        "bot: next comes wave 2, won by 2 deaths", "scene \"MainMenu\""}) {
    // Each search starts where the last hit began, which enforces the order and lets repeated
    // lines such as the menu scene match a later place. A missing line leaves the position alone,
    // so the rest are still checked.
    size_t found = text.find(expected, at);
    EXPECT_NE(found, std::string::npos) << expected << " (in this order)\n" << text;
    if (found != std::string::npos) at = found;
  }
}

}  // namespace
}  // namespace gw
