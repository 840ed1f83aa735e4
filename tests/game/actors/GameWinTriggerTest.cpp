/*
 * Moves a tagged body in and out of a trigger zone and reads the saved coins to learn how many
 * wins were declared. An entry raises the zone's onTriggerEvent, whose actions call GameWin on the
 * same zone and write a text, so the text proves the entry and the coins prove the win. The
 * optional StoryManager decides which path GameWin takes.
 */
#include "game/actors/GameWinTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/core/CommonInfo.h"
#include "game/match/StoryManager.h"
#include "packages/minimap/MinimapMarker.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A win zone whose entry runs its own GameWin and notes the entry in a text; the interface pays a
// level reward of 10 for every win it is asked for.
class GameWinTriggerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // The instance is static and outlives the scene, so it is cleared to keep one test's manager
  // from reaching the next.
  ~GameWinTriggerTest() override { StoryManager::instacne.Reset(); }

  // The default of -1 leaves the StoryManager out altogether, while 0 means a story level whose
  // enemies are all dead.
  void OpenLevel(bool instantWin, int storyEnemies = -1) {
    Open([=, this](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      // Equal bounds make the reward fixed, so coins divided by 10 give the number of wins.
      hud.ui->minLevelReward = hud.ui->maxLevelReward = 10;
      if (storyEnemies >= 0) story = b.With<StoryManager>("StoryManager");
      zone = b.Object("WinZone");
      zone->AddComponent<BoxCollider>()->isTrigger = true;
      zone->AddComponent<MinimapMarker>();
      trigger = zone->AddComponent<GameWinTrigger>();
      trigger->instantWin = instantWin;
      trigger->waitTimeToWinLevel = 1.5f;
      entries = b.With<Text>("Entries");
      trigger->onTriggerEvent.actions = {
          {Ref<GameObject>(zone), "GameWinTrigger", "GameWin", Json()},
          {Ref<GameObject>(&entries->gameObject()), "Text", "SetText", Json("entered")}};
      visitor = b.Object("Visitor");
      visitor->AddComponent<SphereCollider>()->radius = 0.3f;
      visitor->transform().SetLocalPosition({0, 0, 10});
    });
    // As many enemies as have counted themselves in by now.
    if (story) story->enemies = storyEnemies;
  }
  // The tag is set before the move, so the contact is reported with the right one. Two frames give
  // physics time to report it.
  void Enter(const std::string& tag = "Player") {
    visitor->tag = tag;
    visitor->transform().SetLocalPosition({0, 0, 0});
    Frames(2);
  }
  void Leave() {
    visitor->transform().SetLocalPosition({0, 0, 10});
    Frames(2);
  }
  int Coins() { return store.GetInt("coins", 0); }

  test::HudRig hud;
  StoryManager* story = nullptr;
  GameObject* zone = nullptr;
  GameWinTrigger* trigger = nullptr;
  Text* entries = nullptr;
  GameObject* visitor = nullptr;
};

TEST_F(GameWinTriggerTest, OnlyThePlayerSetsTheZoneOffEveryTimeItEnters) {
  OpenLevel(true);
  Enter("Flesh");
  EXPECT_EQ(entries->text, "");
  EXPECT_NE(zone->GetComponent<MinimapMarker>(), nullptr);
  // The body has to leave first, since only a new entry sets the zone off.
  Leave();
  Enter();
  EXPECT_EQ(entries->text, "entered");
  EXPECT_EQ(zone->GetComponent<MinimapMarker>(), nullptr) << "the marker goes";
  // Just past the 1.5 s wait.
  Seconds(1.6);
  EXPECT_EQ(Coins(), 10) << "won 1.5 s after the entry";
  Leave();
  Enter();
  Seconds(1.6);
  EXPECT_EQ(Coins(), 20) << "a second entry wins again";
}

TEST_F(GameWinTriggerTest, OutsideStoryModeOnlyAnInstantWinWins) {
  OpenLevel(false);
  Enter();
  // Far longer than the 1.5 s wait, so a delayed win would have shown up in the coins.
  Seconds(5);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(CommonInfo::killEnemiesToWin);
}

TEST_F(GameWinTriggerTest, InAStoryLevelWithEnemiesLeftTheLevelBecomesClearTheLevel) {
  OpenLevel(false, 3);
  Enter();
  Seconds(3);
  EXPECT_TRUE(CommonInfo::killEnemiesToWin);
  EXPECT_EQ(Coins(), 0) << "the last enemy's death wins it";
}

TEST_F(GameWinTriggerTest, InAClearedStoryLevelAnInstantWinDeclaresTheWinTwice) {
  OpenLevel(true, 0);
  // Only two frames pass here, so the first 10 coins cannot come from the delayed win.
  Enter();
  EXPECT_EQ(Coins(), 10) << "at once";
  Seconds(1.6);
  EXPECT_EQ(Coins(), 20) << "and again after the delay";
}

}  // namespace
}  // namespace gw
