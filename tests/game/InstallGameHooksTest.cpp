/*
 * Checks the callbacks the game plugs into FpsHooks: which interface they report as the HUD, and
 * which match manager decides the player's first view direction. The fixture opens a scene built
 * in code; the second test then adds one manager at a time and asks the hooks again, so a changed
 * answer comes from the manager just added.
 */
#include "game/InstallGameHooks.h"

#include <gtest/gtest.h>

#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/fps/FpsHooks.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

class InstallGameHooksTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // A quick-match manager whose only level starts the player looking along +x.
  GameManagerForQuickMatch* QuickMatchManager() {
    GameObject* start = engine.CreateObject("Start");
    start->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    GameObject* level = engine.CreateObject("Level");
    auto* manager = engine.CreateObject("GameManager")->AddComponent<GameManagerForQuickMatch>();
    LevelInfo row;
    row.level = level;
    row.playerPosition = &start->transform();
    manager->levelInfos.push_back(row);
    return manager;
  }
  std::optional<Quaternion> InitialView() {
    return FpsHooks::Instance().initialRotation(engine.CreateObject("Player")->transform());
  }
};

TEST_F(InstallGameHooksTest, TheHudIsTheLoadedInterface) {
  EXPECT_EQ(FpsHooks::Instance().hud(), nullptr);
  Open([](test::SceneBuild& b) { b.With<UIManager>("Canvas"); });
  EXPECT_EQ(FpsHooks::Instance().hud(), UIManager::instance.Get());
  // Without this line the comparison above would also pass with both sides null.
  EXPECT_NE(FpsHooks::Instance().hud(), nullptr);
}

TEST_F(InstallGameHooksTest, InitialViewAsksStoryThenQuickMatchThenTeamMatch) {
  Open([](test::SceneBuild&) {});
  EXPECT_FALSE(InitialView()) << "no manager: the scene's own view";
  EXPECT_FALSE(FpsHooks::Instance().matchHandsOutWeapon());

  TDMManager::instance = engine.CreateObject("TDM")->AddComponent<TDMManager>();
  ASSERT_TRUE(InitialView());
  EXPECT_EQ(*InitialView(), Quaternion::Identity());

  // The returned pointer is dropped, because adding the component is enough for the hook to find
  // the manager.
  QuickMatchManager();
  ASSERT_TRUE(InitialView());
  EXPECT_LT(Quaternion::Angle(*InitialView(), Quaternion::Euler(0, 90, 0)), 0.5f)
      << "the quick match comes before the team match";

  // The two earlier managers stay in place. The quick match alone would still answer 90 degrees,
  // so getting the identity back proves precedence.
  StoryManager::instacne = engine.CreateObject("Story")->AddComponent<StoryManager>();
  ASSERT_TRUE(InitialView());
  EXPECT_EQ(*InitialView(), Quaternion::Identity()) << "the story comes first";
  EXPECT_TRUE(FpsHooks::Instance().matchHandsOutWeapon());
}

}  // namespace
}  // namespace gw
