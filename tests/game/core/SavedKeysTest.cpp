/*
 * Tests the typed keys over the fixture's preference store: reading with defaults, saturating
 * counts, level progress that does not fall, video unlocks and control layouts. The helpers work
 * through the engine, while the tests look at the raw store beside them to see the exact key
 * strings and whether a key exists at all. A missing key is a state of its own: reads fall back to
 * a default without writing, and changes start from that default.
 */
#include "game/core/SavedKeys.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

using namespace SavedKeys;

class SavedKeysTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(SavedKeysTest, FreshInstallationRunsOnTheDefaults) {
  struct Case {
    IntKey key;
    int32_t expected;
  };
  for (const Case& c :
       {Case{Coins, 0}, Case{Medkits, 3}, Case{Grenades, 3}, Case{AutoShoot, 0},
        Case{CurrentWeapon, 15}, Case{FirstTime, 0}, Case{CurrentAvatar, 0}, Case{TotalKills, 0}})
    EXPECT_EQ(Read(engine, c.key), c.expected) << c.key.name;
  EXPECT_FLOAT_EQ(Read(engine, Volume), 1.0f);
  EXPECT_FLOAT_EQ(Read(engine, Sensitivity), 3.0f);
  EXPECT_EQ(Read(engine, PlayerName), "No Name");
  EXPECT_EQ(ReadLevelProgress(engine, "QuickMatch", "singleNormalMode", "zombie"), 1);
  EXPECT_FALSE(store.HasKey("coins")) << "reading never writes the default back";
}

TEST_F(SavedKeysTest, CountsChangeByReadModifyWriteFromTheDefault) {
  // Nothing is stored yet, so the count starts from the default of 3 and the sum 4 is what gets
  // written.
  EXPECT_EQ(Add(engine, Medkits, 1), 4);
  EXPECT_EQ(store.GetInt("medkits", -1), 4);
  EXPECT_EQ(Add(engine, Grenades, 5), 8);
  // Adding zero still writes the key, unlike a read.
  EXPECT_EQ(Add(engine, Coins, -0), 0);
  EXPECT_TRUE(store.HasKey("coins"));
}

TEST_F(SavedKeysTest, CountsStopAtTheEndsOfTheIntRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    IntKey key;
    int32_t stored, delta, expected;
  };
  // The first sum would pass the maximum by 648 and stops there; kMax - 1 plus 1 lands on the
  // limit exactly, and 10 - 3 shows that ordinary sums are left alone.
  for (const Case& c :
       {Case{Coins, kMax - 352, 1000, kMax}, Case{TotalKills, kMax, 1, kMax},
        Case{Medkits, kMin, -1, kMin}, Case{Grenades, kMax - 1, 1, kMax}, Case{Coins, 10, -3, 7}}) {
    store.SetInt(c.key.name, c.stored);
    EXPECT_EQ(Add(engine, c.key, c.delta), c.expected) << c.key.name << " " << c.stored;
    EXPECT_EQ(store.GetInt(c.key.name, 0), c.expected);
  }
  WeaponInfo weapon;
  weapon.weaponName = "Pike";
  // Counting a video subtracts one, so a stored minimum has to stay put instead of wrapping round
  // to a large positive count.
  store.SetInt(VideosNeededKey("Pike"), kMin);
  EXPECT_EQ(CountWatchedVideo(engine, weapon), kMin);
}

TEST_F(SavedKeysTest, LevelProgressOnlyRises) {
  const std::string scene = "QuickMatch", mode = "multiplerNormalMode", monster = "creture";
  EXPECT_EQ(LevelProgressKey(scene, mode, monster), "QuickMatchmultiplerNormalModecreture");
  EXPECT_EQ(RaiseLevelProgress(engine, scene, mode, monster, 4), 4) << "a win at position 2";
  EXPECT_EQ(RaiseLevelProgress(engine, scene, mode, monster, 5), 5) << "then the next level";
  EXPECT_EQ(RaiseLevelProgress(engine, scene, mode, monster, 2), 5) << "an earlier level won again";
  EXPECT_EQ(store.GetInt("QuickMatchmultiplerNormalModecreture", 0), 5);
  EXPECT_EQ(ReadLevelProgress(engine, scene, mode, "zombie"), 1) << "each list keeps its own";
}

TEST_F(SavedKeysTest, WeaponUnlocksAfterItsLastVideo) {
  WeaponInfo weapon;
  weapon.weaponName = "Shotgun";
  weapon.rewardToWatch = 3;
  EXPECT_EQ(ReadVideosNeeded(engine, weapon), 3);
  EXPECT_EQ(CountWatchedVideo(engine, weapon), 2);
  EXPECT_EQ(ReadUnlockFlag(engine, "Shotgun"), 0);
  // Takes the count from 2 to 1; the next call reaches 0, after which the unlock flag reads 1.
  CountWatchedVideo(engine, weapon);
  EXPECT_EQ(CountWatchedVideo(engine, weapon), 0);
  EXPECT_EQ(store.GetInt("rewardedWeaponsShotgun", -1), 0);
  EXPECT_EQ(ReadUnlockFlag(engine, "Shotgun"), 1);
}

TEST_F(SavedKeysTest, NeverSavedControlKeepsItsSceneLayoutAndSavesAllFourTogether) {
  ControlLayout scene{1.0f, 0.8f, -120, 40};
  ControlLayout read = ReadLayout(engine, "FireButton", scene);
  EXPECT_FLOAT_EQ(read.alpha, 0.8f);
  EXPECT_FLOAT_EQ(read.x, -120);
  WriteLayout(engine, "FireButton", {1.5f, 0.5f, 10, 20});
  for (const char* key : {"FireButtonSize", "FireButtonTrans", "FireButtonx", "FireButtony"})
    EXPECT_TRUE(store.HasKey(key)) << key;
  EXPECT_FLOAT_EQ(ReadLayout(engine, "FireButton", scene).size, 1.5f);
}

}  // namespace
}  // namespace gw
