// Frame time of the game in its window at 1280 x 720 on the machine's OpenGL (Mesa's llvmpipe
// software renderer here): one frame is events, the engine's step, the mixer's update, drawing
// the world and the interface, glFinish and the swap. The level is the largest one of the build
// list: the scene and level choice that draws the most shapes. Reported as the median and the
// 99th percentile of single frames (one run), with the frame rate at the median.
//
// The software renderer uses LP_NUM_THREADS threads; the goal (120 frames a second) is set for 2,
// which is the default here unless the variable is already set. Without a display, SDL's
// offscreen driver is used.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

namespace {

using Steady = std::chrono::steady_clock;
constexpr int kLevelsTried = 8;  // level indexes tried per scene

void PrepareEnvironment() {
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

struct Game {
  gw::MemoryStore store;
  std::unique_ptr<gw::DesktopRuntime> desktop;
  std::unique_ptr<gw::Engine> engine;
  std::string level;

  void Frame() {
    desktop->PumpEvents(*engine, 1.0f / 60);
    engine->Step();
    desktop->AfterStep(*engine);
    desktop->Render(*engine);
    glFinish();
    desktop->Present();
  }

  // Loads a scene with a level index and plays 30 frames; the shapes the last one drew.
  size_t Play(int sceneIndex, int levelIndex) {
    gw::CommonInfo::levelToLoad = levelIndex;
    engine->LoadScene(sceneIndex);
    for (int i = 0; i < 30; ++i) Frame();
    return engine->activeScene().buildIndex() == sceneIndex
               ? desktop->sceneRenderer().lastShapeCount()
               : 0;
  }
};

std::unique_ptr<Game> OpenGame(std::string* error) {
  PrepareEnvironment();
  gw::RegisterEngineComponents();
  gw::RegisterPackageComponents();
  gw::RegisterGameComponents();
  auto game = std::make_unique<Game>();
  gw::DesktopSettings settings;
  settings.fpsCap = 0;
  settings.assetDir = GW_ASSET_DIR;
  game->desktop = gw::DesktopRuntime::Open(settings, error);
  if (!game->desktop) return nullptr;
  game->engine = std::make_unique<gw::Engine>(
      gw::EngineConfig{&game->desktop->platform(), &game->store, 1, GW_ASSET_DIR});
  if (gw::Error e = gw::RegisterBuildList(*game->engine, GW_ASSET_DIR)) {
    *error = *e;
    return nullptr;
  }
  // The largest level: the scene and level index that draw the most shapes.
  int bestScene = 0, bestLevel = 0;
  size_t most = 0;
  for (int s = 0; s < static_cast<int>(game->engine->SceneCount()); ++s)
    for (int level = 0; level < kLevelsTried; ++level) {
      size_t shapes = game->Play(s, level);
      if (shapes > most) most = shapes, bestScene = s, bestLevel = level;
    }
  game->Play(bestScene, bestLevel);
  game->level = game->engine->SceneNameAt(bestScene) + " level " + std::to_string(bestLevel) +
                ", " + std::to_string(most) + " shapes";
  return game;
}

void BM_FrameLargestLevel(benchmark::State& state) {
  static std::string error;
  static std::unique_ptr<Game> game = OpenGame(&error);
  if (!game) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  gw::LogCapture quiet;  // the game's own log lines are not part of the report
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = Steady::now();
    game->Frame();
    double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
  }
  std::sort(frames.begin(), frames.end());
  auto at = [&](double q) {
    return frames[std::min(frames.size() - 1,
                           static_cast<size_t>(q * static_cast<double>(frames.size())))];
  };
  double median = at(0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = at(0.99);
  state.counters["fps_at_median"] = median > 0 ? 1e3 / median : 0;
  state.SetLabel(game->level + ", " + game->desktop->window().Description());
}
BENCHMARK(BM_FrameLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
