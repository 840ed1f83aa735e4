/*
 * Runs the scene check over whole asset folders and reads its exit code and printed report. The
 * fixture registers the engine, package and game components first, then keeps each report as text
 * to search. The shipped assets must pass with 0, a fixture with known faults gives 3, and a
 * folder without a readable build list gives 1.
 */
#include "app/SceneCheck.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/data/ComponentRegistry.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"

namespace gw {
namespace {

class SceneCheckTest : public ::testing::Test {
 protected:
  // The component types have to be registered before a check, since the scenes it loads are built
  // from them.
  void SetUp() override {
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
  }

  // Each call replaces the report, so Says refers to the latest check.
  int Check(const std::string& assetDir) {
    std::ostringstream out;
    int code = SceneCheck::Run(assetDir, out);
    report = out.str();
    return code;
  }
  bool Says(const std::string& text) const { return report.find(text) != std::string::npos; }

  std::string report;
};

TEST_F(SceneCheckTest, EveryShippedLevelCanBeReachedEverywhere) {
  EXPECT_EQ(Check(GW_ASSET_DIR), 0) << report;
  // Exit code 0 alone would not show that a level was looked at, so the report must name all eight
  // pairs of scene and level, such as "Story: Level3: ".
  for (const char* scene : {"QuickMatch", "Story"})
    for (const char* level : {"Level1", "Level2", "Level3", "Level4"})
      EXPECT_TRUE(Says(std::string(scene) + ": " + level + ": ")) << level << "\n" << report;
  for (const char* arena : {"TDM: Arena: ", "TDM: Survival: "})
    EXPECT_TRUE(Says(arena)) << arena << "\n" << report;
  EXPECT_FALSE(Says("no start position")) << "every level's start is known\n" << report;
  EXPECT_TRUE(Says("every level passed")) << report;
}

TEST_F(SceneCheckTest, ABrokenLevelNamesWhatCannotBeReachedAndFails) {
  // This fixture holds good and bad objects side by side. Two stand off the mesh, and two stand on
  // it where the player cannot get to them.
  EXPECT_EQ(Check(std::string(GW_TEST_DATA_DIR) + "/checkscenes"), 3);
  EXPECT_TRUE(
      Says("Yard: Yard/Zombie In The Block (character) is off the navigation mesh at "
           "(-8.00, 0.00, -8.00)"))
      << report;
  EXPECT_TRUE(Says("Yard: Yard/Coin In The Pen (pickup) cannot be reached from Yard/Player"))
      << report;
  // A spawner's points, and a spawner standing loose over the level, are checked as well.
  EXPECT_TRUE(
      Says("Yard: Yard/Spawn Point In The Block (spawn point) is off the navigation mesh at "
           "(-7.00, 0.00, -7.00)"))
      << report;
  EXPECT_TRUE(
      Says("Yard: Companion Spawner In The Pen (spawn point) cannot be reached from "
           "Yard/Player"))
      << report;
  // Objects in the open must not be named, which guards against a check that reports everything.
  EXPECT_FALSE(Says("Zombie In The Open")) << report;
  EXPECT_FALSE(Says("Spawn Point In The Open")) << report;
  // The sum of the four faults above: zombie, coin, spawn point and companion spawner.
  EXPECT_TRUE(Says("4 faults")) << report;
}

TEST_F(SceneCheckTest, ABuildListThatCannotBeReadIsReported) {
  EXPECT_EQ(Check(std::string(GW_TEST_DATA_DIR) + "/no-such-assets"), 1);
  // A failing code must come with some explanation; its wording is left open.
  EXPECT_FALSE(report.empty());
}

}  // namespace
}  // namespace gw
