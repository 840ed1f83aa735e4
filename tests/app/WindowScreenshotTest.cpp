// End-to-end: the built runner opens its window (under SDL's offscreen driver or Xvfb), plays a
// scene for a while and writes a screenshot, which is then checked for what a player would see.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/desktop/PngFile.h"
#include "tests/app/ChildProcess.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

const std::string kRunner = GW_RUNNER_PATH;
const std::string kDesktopFixture = std::string(GW_TEST_DATA_DIR) + "/desktop";

// A rectangle of the picture in pixels, rows from the top.
struct Area {
  int x0, y0, x1, y1;
};

// Colours told apart at 4 bits a channel, so that anti-aliased edges do not count as many.
size_t DistinctColours(const RgbaImage& image, Area area) {
  std::set<std::tuple<int, int, int>> colours;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) {
      const uint8_t* p = image.at(x, y);
      colours.insert({p[0] >> 4, p[1] >> 4, p[2] >> 4});
    }
  return colours.size();
}

int PixelsNear(const RgbaImage& image, Area area, int r, int g, int b, int tolerance = 24) {
  int n = 0;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) {
      const uint8_t* p = image.at(x, y);
      n += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
    }
  return n;
}

class WindowScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = test::TestDisplay::Get();
    if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
    dir = fs::temp_directory_path() /
          ("gravewick-screenshot-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(dir, ignored);
  }

  // Runs the game to a screenshot and reads it back.
  RgbaImage Shoot(const std::vector<std::string>& options, const std::string& after) {
    std::string file = (dir / "shot.png").string();
    std::vector<std::string> args{kRunner, "--memory-store", "--screenshot",
                                  file,    "--after",        after};
    args.insert(args.end(), options.begin(), options.end());
    int code = -1;
    std::string errors;
    {
      // The child takes the display with it; this process keeps its environment as it was.
      test::ScopedEnvironment environment(*display);
      test::ChildProcess child(args, (dir / "stderr").string());
      EXPECT_TRUE(child.started());
      child.CloseInput();
      child.ReadRemainingLines();
      code = child.Wait();
      errors = child.Errors();
    }
    EXPECT_EQ(code, 0) << errors;
    std::string error;
    auto image = ReadPng(file, &error);
    EXPECT_TRUE(image) << error << "\n" << errors;
    return image ? *image : RgbaImage();
  }

  const test::EnvironmentList* display = nullptr;
  fs::path dir;
};

TEST_F(WindowScreenshotTest, TheMainMenuIsDrawn) {
  RgbaImage menu = Shoot({"--scene", "MainMenu"}, "0.5");
  ASSERT_EQ(menu.width, 1280);
  ASSERT_EQ(menu.height, 720);
  EXPECT_GE(DistinctColours(menu, {0, 0, 1280, 720}), 3u);
}

TEST_F(WindowScreenshotTest, AQuickMatchLevelShowsTheWorldAndTheHud) {
  RgbaImage level = Shoot({"--scene", "QuickMatch", "--window", "960x540"}, "1");
  ASSERT_EQ(level.width, 960);
  ASSERT_EQ(level.height, 540);
  EXPECT_GE(DistinctColours(level, {0, 0, 960, 540}), 8u);
  // The HUD's top band (health, coins, pause) and its bottom band (weapon, ammunition, items).
  EXPECT_GE(DistinctColours(level, {0, 0, 960, 100}), 5u);
  EXPECT_GE(DistinctColours(level, {0, 440, 960, 540}), 5u);
  // The world: sky above the horizon and ground below differ.
  const uint8_t* sky = level.at(480, 150);
  const uint8_t* ground = level.at(100, 400);
  EXPECT_NE(std::vector<uint8_t>(sky, sky + 3), std::vector<uint8_t>(ground, ground + 3));
}

TEST_F(WindowScreenshotTest, TheMenusCoinTextIsDrawnInItsColour) {
  // The fixture menu: "4200" in (1, 0.9, 0.4) at the top right, 180 x 44 pixels.
  RgbaImage menu = Shoot({"--assets", kDesktopFixture, "--scene", "Menu"}, "0.2");
  ASSERT_EQ(menu.width, 1280);
  Area coins{1060, 18, 1240, 62};
  EXPECT_GT(PixelsNear(menu, coins, 255, 230, 102), 150);
  EXPECT_EQ(PixelsNear(menu, {0, 300, 200, 400}, 255, 230, 102), 0);
}

TEST_F(WindowScreenshotTest, TheFixtureLevelDrawsEveryKindOfLevelObject) {
  RgbaImage level = Shoot({"--assets", kDesktopFixture, "--scene", "Arena"}, "0.2");
  ASSERT_EQ(level.width, 1280);
  EXPECT_GE(DistinctColours(level, {0, 560, 1280, 720}), 6u);
  EXPECT_GT(PixelsNear(level, {600, 300, 680, 420}, 230, 40, 40, 60), 0);  // the red crosshair
}

}  // namespace
}  // namespace gw
