/*
 * Exercises a win zone by moving a tagged body into its trigger volume and counting the wins it
 * causes. Entering raises the zone's trigger event, which is bound by name to its own GameWin
 * method. What happens next depends on the manager in the scene, the enemies left and the
 * instantWin flag: the next last kill is made to win, or the match is won at once, after a wait,
 * or both. Wins are read from the saved coins, since the level reward is fixed at 10.
 */
#include "game/match/GameWinTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Prefs.h"
#include "game/core/SavedKeys.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/minimap/MinimapMarker.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

enum class Match { Story, QuickMatch, TeamMatch };

// A win zone bound to its own GameWin, a body that walks into it, the interface and a manager.
class GameWinTriggerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // The walker starts at the origin, 20 units from the zone and well outside its 3 x 2 x 3 box, so
  // opening the scene triggers nothing by itself.
  void OpenZone(Match match, bool instantWin, float wait = 1) {
    Open([this, match, instantWin, wait](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      // Equal limits take the chance out of the reward, which is what lets Wins divide the coins
      // by 10.
      hud.ui->minLevelReward = hud.ui->maxLevelReward = 10;
      if (match == Match::Story) story = b.With<StoryManager>("Manager");
      if (match == Match::QuickMatch) b.With<GameManagerForQuickMatch>("Manager");
      if (match == Match::TeamMatch) b.With<TDMManager>("Manager")->enemiesToKillTDM = 40;
      GameObject* zoneObject = b.Object("WinZone");
      zoneObject->transform().localPosition = {0, 0, 20};
      auto* volume = zoneObject->AddComponent<BoxCollider>();
      volume->isTrigger = true;
      volume->size = {3, 2, 3};
      zoneObject->AddComponent<MinimapMarker>();
      zone = zoneObject->AddComponent<GameWinTrigger>();
      zone->instantWin = instantWin;
      zone->waitTimeToWinLevel = wait;
      zone->onTriggerEvent.actions.push_back(
          BoundAction{Ref<GameObject>(zoneObject), "GameWinTrigger", "GameWin", nullptr});
      walker = b.Object("Walker");
      walker->AddComponent<SphereCollider>()->radius = 0.4f;
    });
  }
  void WalkIn(const char* tag) {
    walker->tag = tag;
    // The body is set down inside the volume instead of travelling there; the frames that follow
    // let physics notice the overlap and raise the event.
    walker->transform().SetPosition({0, 0, 20});
    Frames(2);
  }
  void WalkOut() {
    walker->transform().SetPosition({0, 0, 0});
    Frames(2);
  }
  int Wins() { return SavedKeys::Read(SavedKeys::Coins) / 10; }

  test::HudRig hud;
  StoryManager* story = nullptr;
  GameWinTrigger* zone = nullptr;
  GameObject* walker = nullptr;
};

TEST_F(GameWinTriggerTest, WithEnemiesLeftTheZoneMakesTheNextLastKillWin) {
  OpenZone(Match::Story, false);
  story->enemies = 2;
  CommonInfo::killEnemiesToWin = false;
  WalkIn("Player");
  EXPECT_TRUE(CommonInfo::killEnemiesToWin);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(zone->GetComponent<MinimapMarker>(), nullptr) << "the objective is reached";
  // Two enemies were set, so this death leaves one and the next leaves none; that second one wins
  // through the rule the zone switched on.
  story->CountDeath(false);
  EXPECT_EQ(Wins(), 0);
  story->CountDeath(false);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(GameWinTriggerTest, WithNoEnemyLeftAnInstantWinZoneWinsNowAndAgainAfterItsWait) {
  OpenZone(Match::Story, true, 1.5f);
  WalkIn("Player");
  EXPECT_EQ(Wins(), 1);
  // The first win came on entry, and the wait of 1.5 s is still running at 1.4 s. The further 0.2
  // s passes it and brings the second win.
  Seconds(1.4);
  EXPECT_EQ(Wins(), 1);
  Seconds(0.2);
  EXPECT_EQ(Wins(), 2);
  WalkOut();
  WalkIn("Player");
  EXPECT_EQ(Wins(), 3) << "every entry runs the zone again";
}

TEST_F(GameWinTriggerTest, OutsideStoryOnlyAnInstantWinHasAnEffect) {
  for (Match match : {Match::QuickMatch, Match::TeamMatch}) {
    // Saved coins outlast a scene, so the win of the first match kind would be counted again in
    // the second.
    Prefs::SetInt("coins", 0);
    OpenZone(match, false);
    WalkIn("Player");
    Seconds(3);
    EXPECT_EQ(Wins(), 0);
    EXPECT_FALSE(CommonInfo::killEnemiesToWin);
    OpenZone(match, true, 0.5f);
    WalkIn("Player");
    // Unlike in a story level there is no win on entry, just the one after the 0.5 s wait.
    EXPECT_EQ(Wins(), 0);
    Seconds(0.6);
    EXPECT_EQ(Wins(), 1);
  }
}

TEST_F(GameWinTriggerTest, ABodyWithoutThePlayerTagCausesNothing) {
  // The zone is set to win with no enemies and no wait, the easiest case, so the tag is what holds
  // it back.
  OpenZone(Match::Story, true, 0);
  WalkIn("Flesh");
  Seconds(1);
  EXPECT_EQ(Wins(), 0);
  EXPECT_NE(zone->GetComponent<MinimapMarker>(), nullptr);
}

}  // namespace
}  // namespace gw
