// The window under SDL's offscreen driver, which has no screen to swap to: loading a level again
// and again must not pile up the driver's work into frames that stall (it once held a frame for
// seconds on the second load, then every 25th for a tenth of a second).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "game/core/CommonInfo.h"
#include "packages/RegisterPackageComponents.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

// A stall is a frame far longer than the run's usual one; on a slow or busy machine every frame
// is slower, so the limit grows with the median frame.
constexpr double kLongestFrameMs = 100;
constexpr double kStallOverMedian = 8;
constexpr int kFramesPerLoad = 60;

TEST(WindowOffscreenLoadsTest, NoFrameStallsOverThreeLoadsOfALevel) {
  test::ScopedEnvironment environment(
      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"LP_NUM_THREADS", "2"}});
  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();
  DesktopSettings settings;
  settings.audio = false;
  settings.fpsCap = 0;
  settings.assetDir = GW_ASSET_DIR;
  std::string error;
  auto desktop = DesktopRuntime::Open(settings, &error);
  if (!desktop) GTEST_SKIP() << "SDL's offscreen driver gives no window here: " << error;
  MemoryStore store;
  Engine engine(EngineConfig{&desktop->platform(), &store, 1, GW_ASSET_DIR});
  ASSERT_FALSE(RegisterBuildList(engine, GW_ASSET_DIR));
  LogCapture quiet;

  // The first load warms the driver up (it compiles its shaders then); the later ones must run
  // smoothly, frame by frame as the window loop runs them, at the size the game opens with.
  // Returns the longest frame of the later loads.
  CommonInfo::levelToLoad = 2;
  auto longestOfThreeLoads = [&](int* at, double* limit) {
    double longest = 0;
    std::vector<double> frames;
    for (int load = 0; load < 3; ++load) {
      if (!engine.LoadScene("QuickMatch")) return 1e9;
      for (int i = 0; i < kFramesPerLoad; ++i) {
        auto start = std::chrono::steady_clock::now();
        desktop->PumpEvents(engine, 1.0f / 60);
        engine.Step();
        desktop->AfterStep(engine);
        desktop->Render(engine);
        desktop->Present();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        frames.push_back(ms);
        // A load's first frame carries the level's own start-up, which is not the driver's.
        if (load > 0 && i > 0 && ms > longest) longest = ms, *at = load * kFramesPerLoad + i;
      }
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    *limit = std::max(kLongestFrameMs, kStallOverMedian * frames[frames.size() / 2]);
    return longest;
  };
  // The stall is systematic; a frame held up once by a busy shared machine is not. A long frame
  // fails only when the whole run shows one again.
  int at = -1;
  double limit = kLongestFrameMs;
  double longest = longestOfThreeLoads(&at, &limit);
  if (longest > limit) longest = std::min(longest, longestOfThreeLoads(&at, &limit));
  EXPECT_LE(longest, limit) << "frame " << at;
}

}  // namespace
}  // namespace gw
