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

  QuickMatchBot MakeBot() {
    return QuickMatchBot(
        engine, [this](const std::string& line) { said.push_back(line); },
        [this] { engine.Step(); });
  }
  bool Said(const std::string& start) const {
    for (const std::string& line : said)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }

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
  EXPECT_EQ(SavedKeys::ReadLevelProgress(engine, "QuickMatch", "singleNormalMode", "zombie"), 2);
}

// Every level of the scene can be cleared, with either monster kind, alone or with the companion,
// against the clock or not.
TEST_F(QuickMatchBotTest, EveryLevelOfTheSceneCanBeWon) {
  const char* modes[] = {"singleNormalMode",     "multiplerNormalMode", "singleTimerMode",
                         "multiplayerTimerMode", "singleBombMode",      "multiplayerBombMode"};
  for (int level = 0; level < 4; ++level)
    for (const char* mode : modes)
      for (const char* monster : {"zombie", "creture"}) {
        SCOPED_TRACE(std::to_string(level) + " " + mode + " " + monster);
        QuickMatchPlan plan;
        plan.level = level;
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

TEST_F(QuickMatchBotTest, ABombLevelIsWonByDefusingBothBombs) {
  QuickMatchPlan plan;
  plan.mode = "singleBombMode";
  QuickMatchBot bot = MakeBot();
  EXPECT_TRUE(bot.Play(plan)) << (said.empty() ? "" : said.back());
  EXPECT_TRUE(Said("bot: 2 bombs to defuse"));
  EXPECT_TRUE(Said("bot: defusing Level1/Bombs/Bomb"));
  EXPECT_TRUE(Said("bot: defused Level1/Bombs/Bomb A (1 bomb left)") ||
              Said("bot: defused Level1/Bombs/Bomb B (1 bomb left)"));
  EXPECT_TRUE(Said("bot: defused Level1/Bombs/Bomb") && Said("bot: won level 1 in "));
  EXPECT_EQ(SavedKeys::ReadLevelProgress(engine, "QuickMatch", "singleBombMode", "zombie"), 2);
}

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
  EXPECT_LT(text.find("scene \"MainMenu\""), text.find("scene \"QuickMatch\""));
  EXPECT_LT(text.find("scene \"QuickMatch\""), text.rfind("scene \"MainMenu\""))
      << "home from the win screen";
  EXPECT_LT(text.find("bot: won level 1"), text.find("bot: picks the bomb variant"));
  EXPECT_LT(text.find("bot: defused"), text.rfind("bot: won level 1"));
  EXPECT_EQ(CommonInfo::mode, "singleBombMode") << "the menu wrote the hand-over";
}

}  // namespace
}  // namespace gw
