/*
 * Exercises the process-wide statics of CommonInfo both directly and through their description,
 * the callback that GetField, SetField, CallOperation and WriteRow use to reach a static by name.
 * The statics outlive a test, so each test calls ClearForNewProcess before touching them and again
 * before it ends, which keeps the tests independent of their order. Reset is held apart from that
 * full clear: it zeroes three counters and leaves the rest of the session alone.
 */
#include "game/core/CommonInfo.h"

#include <gtest/gtest.h>

#include "engine/data/Describer.h"

namespace gw {
namespace {

TEST(CommonInfoTest, ResetZeroesOnlyTheThreeLiveCounters) {
  CommonInfo::ClearForNewProcess();
  CommonInfo::levelToLoad = 2;
  CommonInfo::levelToUnlock = 4;
  CommonInfo::mode = "singleBombMode";
  CommonInfo::currentWave = 3;
  CommonInfo::killEnemiesToWin = true;
  CommonInfo::autoShoot = true;
  CommonInfo::gameState = GameState::Revive;
  CommonInfo::bombsToDiffuse = 2;
  CommonInfo::frindlyAlive = 1;
  CommonInfo::enemiesAliveForSpawner = 5;
  CommonInfo::weapons.emplace();

  CommonInfo::Reset();

  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 0);
  EXPECT_EQ(CommonInfo::levelToLoad, 2);
  EXPECT_EQ(CommonInfo::levelToUnlock, 4);
  EXPECT_EQ(CommonInfo::mode, "singleBombMode");
  EXPECT_EQ(CommonInfo::currentWave, 3) << "survival goes on with the next wave";
  EXPECT_TRUE(CommonInfo::killEnemiesToWin);
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_EQ(CommonInfo::gameState, GameState::Revive);
  EXPECT_TRUE(CommonInfo::weapons.has_value());
  CommonInfo::ClearForNewProcess();
}

TEST(CommonInfoTest, StaticsAreReachableByNameAndTheWeaponTableStartsAbsent) {
  CommonInfo::ClearForNewProcess();
  auto describe = [](Describer& d) { CommonInfo::DescribeStatics(d); };
  EXPECT_EQ(*GetField(describe, "weapons", {}), nullptr);
  EXPECT_EQ(*GetField(describe, "gameState", {}), 0);
  ReadContext ctx;
  // SetField returns an error if there is one, so false here means the write went through; a wrong
  // type and an unknown name both give an error.
  EXPECT_FALSE(SetField(describe, "levelToLoad", 3, ctx));
  EXPECT_EQ(CommonInfo::levelToLoad, 3);
  EXPECT_TRUE(SetField(describe, "levelToLoad", "three", ctx));
  EXPECT_TRUE(SetField(describe, "nonsense", 1, ctx));
  CommonInfo::bombsToDiffuse = 4;
  EXPECT_TRUE(CallOperation(describe, "Reset", {}).has_value());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  CommonInfo::ClearForNewProcess();
}

// A value of the same kind that differs from `value`.
Json Changed(const Json& value) {
  if (value.is_boolean()) return !value.get<bool>();
  // Integers come before is_number, which is true for them as well; 3 becomes 4 here and 1.5
  // becomes 2.5 below.
  if (value.is_number_integer()) return value.get<int64_t>() + 1;
  if (value.is_number()) return value.get<double>() + 1;
  if (value.is_string()) return value.get<std::string>() + "x";
  if (value.is_null()) return Json::array();
  // Objects and arrays reach this line, and null differs from both.
  return nullptr;
}

// Driven by the statics' own description, so that a field added later is covered too.
TEST(CommonInfoTest, ClearingForANewProcessPutsBackEveryDescribedStatic) {
  auto describe = [](Describer& d) { CommonInfo::DescribeStatics(d); };
  CommonInfo::ClearForNewProcess();
  const Json fresh = WriteRow(describe, WriteContext{});
  ASSERT_TRUE(fresh.is_object());
  for (auto& [field, value] : fresh.items()) {
    ReadContext ctx;
    ASSERT_EQ(SetField(describe, field, Changed(value), ctx), std::nullopt) << field;
    // Without this check a setter that accepts a value but drops it would let the final comparison
    // pass unnoticed.
    ASSERT_NE(*GetField(describe, field, WriteContext{}), value) << field << " kept its value";
  }
  CommonInfo::ClearForNewProcess();
  for (auto& [field, value] : fresh.items())
    EXPECT_EQ(*GetField(describe, field, WriteContext{}), value) << field << " was not cleared";
}

}  // namespace
}  // namespace gw
