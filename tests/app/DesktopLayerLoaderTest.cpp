// The desktop layer is found beside the runner, and a runner without it says so and stops
// instead of crashing, while headless runs never need it.

#include "app/DesktopLayerLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ChildProcess.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

const fs::path kRunner = GW_RUNNER_PATH;

// A fresh folder beside the built runner (so that the runner can be hard-linked into it), removed
// with the test.
class RunnerSideDir {
 public:
  RunnerSideDir() {
    path_ = kRunner.parent_path() / ("desktop-layer-test-" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~RunnerSideDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(DesktopLayerLoaderTest, AMissingOrBrokenLayerIsReportedWithTheSystemsReason) {
  RunnerSideDir dir;
  std::string file = (dir.path() / kDesktopLayerFile).string();
  DesktopLayerLoad missing = LoadDesktopLayer(dir.path());
  EXPECT_EQ(missing.layer, nullptr);
  EXPECT_THAT(missing.error,
              testing::StartsWith("the desktop layer '" + file + "' could not be loaded: "));
  EXPECT_THAT(missing.error, testing::HasSubstr("No such file"));

  std::ofstream(file) << "not a library";
  DesktopLayerLoad broken = LoadDesktopLayer(dir.path());
  EXPECT_EQ(broken.layer, nullptr);
  EXPECT_THAT(broken.error,
              testing::StartsWith("the desktop layer '" + file + "' could not be loaded: "));
  EXPECT_THAT(broken.error, testing::Not(testing::HasSubstr("No such file")));
}

// The runner alone in a folder: it looks for the layer in its own folder, not where it was built.
TEST(DesktopLayerLoaderTest, ARunnerWithoutTheLayerRunsHeadlessAndRefusesAWindowWithAMessage) {
  RunnerSideDir dir;
  fs::path runner = dir.path() / kRunner.filename();
  std::error_code linkFailed;
  fs::create_hard_link(kRunner, runner, linkFailed);
  if (linkFailed) fs::copy_file(kRunner, runner);
  std::string errors = (dir.path() / "stderr").string();

  test::ChildProcess headless(
      {runner.string(), "--headless", "--memory-store", "--seconds", "0.05"}, errors);
  ASSERT_TRUE(headless.started());
  std::vector<std::string> lines = headless.ReadRemainingLines();
  EXPECT_EQ(headless.Wait(), 0) << headless.Errors();
  EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("scene \"Splash\"")));

  test::ChildProcess window(
      {runner.string(), "--memory-store", "--screenshot", (dir.path() / "shot.png").string()},
      errors);
  ASSERT_TRUE(window.started());
  window.ReadRemainingLines();
  EXPECT_EQ(window.Wait(), 1);
  EXPECT_THAT(window.Errors(), testing::HasSubstr("gravewick: the desktop layer '" +
                                                  (dir.path() / kDesktopLayerFile).string() +
                                                  "' could not be loaded: "));
  EXPECT_FALSE(fs::exists(dir.path() / "shot.png"));
}

}  // namespace
}  // namespace gw
