/*
 * Checks a once-a-day prize whose size climbs with each consecutive day. The fixture replaces the
 * shared hooks, so the component reads its day from the test's own field and reports each payment
 * into a list. Tests move the day, claim, and compare the returned prize with the stored coins,
 * the payments and the panel.
 */
#include "packages/dailyreward/DailyRewards.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "packages/dailyreward/DailyRewardHooks.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class DailyRewardsTest : public ::testing::Test, public test::EngineFixture {
 protected:
  DailyRewardsTest() {
    DailyRewardHooks& hooks = DailyRewardHooks::Instance();
    // The hooks are one shared instance and the new ones capture this fixture, so the old ones are
    // kept and put back in the destructor; otherwise later tests would call into a destroyed
    // object.
    saved = hooks;
    // Reads the field at each call, so a test changes the date just by changing today.
    hooks.today = [this] { return today; };
    hooks.prizePaid = [this](int32_t amount) { paid.push_back(amount); };
    GameObject* object = engine.CreateObject("DailyReward");
    rewards = object->AddComponent<DailyRewards>();
    rewards->prizes = {10, 20, 30};
    button = engine.CreateObject("ClaimButton", object);
    rewards->claimButton = button;
    prizeText = engine.CreateObject("PrizeText", object)->AddComponent<Text>();
    rewards->prizeText = prizeText;
  }
  ~DailyRewardsTest() override { DailyRewardHooks::Instance() = saved; }

  DailyRewardHooks saved;
  int32_t today = 20000;
  std::vector<int32_t> paid;
  DailyRewards* rewards = nullptr;
  GameObject* button = nullptr;
  Text* prizeText = nullptr;
};

TEST_F(DailyRewardsTest, OneClaimADayPaysIntoTheCurrencyAndTellsTheHost) {
  store.SetInt("coins", 5);
  Frames(1);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(prizeText->text, "10");
  EXPECT_EQ(rewards->ClaimPrize(), 10);
  // The fallback of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(store.GetInt("coins", -1), 15);
  EXPECT_EQ(paid, (std::vector<int32_t>{10}));
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(prizeText->text, "Claimed: more tomorrow") << "the panel says it was claimed";
  EXPECT_EQ(rewards->ClaimPrize(), 0) << "once a day";
  EXPECT_EQ(store.GetInt("coins", -1), 15);
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(DailyRewardsTest, ConsecutiveDaysClimbTheListAndStartOverAfterItsEnd) {
  std::vector<int32_t> got;
  // The day advances after each claim; the five prizes add up to 10 + 20 + 30 + 10 + 20 = 90.
  for (int day = 0; day < 5; ++day, ++today) got.push_back(rewards->ClaimPrize());
  EXPECT_EQ(got, (std::vector<int32_t>{10, 20, 30, 10, 20}));
  EXPECT_EQ(store.GetInt("coins", -1), 90) << "read-modify-write from the default 0";
}

TEST_F(DailyRewardsTest, AMissedDayStartsTheRunOver) {
  rewards->ClaimPrize();
  ++today;
  rewards->ClaimPrize();
  // Claims fell on days 20000 and 20001; this jumps to 20003, so 20002 has none and the run is
  // broken.
  today += 2;
  EXPECT_EQ(rewards->PrizeOfToday(), 10);
  EXPECT_EQ(rewards->ClaimPrize(), 10);
}

TEST_F(DailyRewardsTest, AClockSetBackAllowsNoClaim) {
  rewards->ClaimPrize();
  today -= 3;
  EXPECT_FALSE(rewards->CanClaim());
  EXPECT_EQ(rewards->ClaimPrize(), 0);
}

TEST_F(DailyRewardsTest, NoPrizesNoClaim) {
  rewards->prizes.clear();
  rewards->Refresh();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(rewards->ClaimPrize(), 0);
  EXPECT_FALSE(store.HasKey("coins"));
}

}  // namespace
}  // namespace gw
