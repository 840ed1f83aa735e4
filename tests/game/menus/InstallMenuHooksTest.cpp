/*
 * Checks that the installed hooks carry a paid daily prize into the open menu's coin texts, and
 * that they also work with no menu open.
 */
#include "game/menus/InstallMenuHooks.h"

#include <gtest/gtest.h>

#include "packages/dailyreward/DailyRewardHooks.h"
#include "packages/dailyreward/DailyRewards.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

class InstallMenuHooksTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  // The hooks are shared by the whole process. They are copied before InstallMenuHooks changes
  // them, and the destructor puts them back for later tests.
  InstallMenuHooksTest() : saved(DailyRewardHooks::Instance()) { InstallMenuHooks(); }
  ~InstallMenuHooksTest() override { DailyRewardHooks::Instance() = saved; }

  DailyRewardHooks saved;
};

TEST_F(InstallMenuHooksTest, AClaimedDailyPrizeShowsInTheOpenMenu) {
  store.SetInt("coins", 40);
  OpenMenu();
  auto* rewards = engine.CreateObject("DailyReward")->AddComponent<DailyRewards>();
  rewards->prizes = {100};
  rewards->ClaimPrize();
  EXPECT_EQ(store.GetInt("coins", -1), 140);
  for (Text* text : rig.coinsTexts) EXPECT_EQ(text->text, "140");

  // Without a menu the prize is still paid.
  RegisterEmptyScene("Empty");
  engine.LoadScene("Empty");
  Frames(1);
  // Has no check after it: the call only has to return normally.
  DailyRewardHooks::Instance().prizePaid(100);
}

}  // namespace
}  // namespace gw
