// Frame time of the game in its window at 1280 x 720 on the machine's OpenGL (Mesa's llvmpipe
// software renderer here): one frame is events, the engine's step, the mixer's update, drawing
// the world and the interface, and the swap. The level is the largest one of the build list: the
// scene and level choice that draws the most shapes, or the one GW_FRAME_BENCH_LEVEL names
// ("Story 3": a scene of the build list and a level index). Three figures, apart: live play, the
// same level under its full-screen game-over panel, and under its pause panel. Beside them, from
// the same run, the floor of the window: a frame that only clears and swaps.
//
// Each is reported as the median, the 99th percentile and the longest of single frames (one
// run), with the frame rate at the median, the processor time per frame of the whole process
// (the software renderer's threads included), the world's and the interface's draw calls of the
// last frame, and, where the driver counts them, the triangles and the fragments shaded per
// pixel of one more frame, and the share of frames whose world was put back from the picture kept
// of it rather than drawn (world_restored). GW_FRAME_BENCH_SHOT=PREFIX writes a picture of each
// case.
//
// On a shared machine other programs take turns on the same two cores: the time the process's
// threads waited for a processor (the scheduler's own account) is reported beside the frame
// times, per frame on average (wait_ms) and over the frames from the 99th percentile up
// (slow_wait_ms). GW_FRAME_BENCH_TRACE=PREFIX writes every frame's figures to PREFIX_<case>.csv;
// GW_FRAME_BENCH_DRAWS lists one frame's draw calls with the fragments each shades. The picture
// and the list are of an extra frame before the run's first, or before its frame N with
// GW_FRAME_BENCH_AT=N (the game's clock steps a fixed time a frame, so frame N is the same
// moment of play in every run).
//
// The software renderer uses LP_NUM_THREADS threads; the goal (120 frames a second, 8.3 ms) is
// set for 2, which is the default here unless the variable is already set. Without a display,
// SDL's offscreen driver is used. The renderer runs at the low quality level, the one the goal is
// set for, unless GW_FRAME_QUALITY names another (0 low, 1 medium, 2 high). The frame ends with the
// window's own Present (no glFinish): the loop the player runs, including its flushing.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuPictures.h"
#include "bench/frame_diagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GraphicsPrefs.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "game/core/CommonInfo.h"
#include "game/hud/UIManager.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/fps/PlayerController.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr int kLevelsTried = 8;  // level indexes tried per scene
constexpr int kFrames = 1500;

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

  // Wall time of the last frame's parts: events and step, drawing, present.
  double stepMs = 0, renderMs = 0, presentMs = 0;

  void Frame() {
    auto start = Steady::now();
    desktop->PumpEvents(*engine, 1.0f / 60);
    engine->Step();
    desktop->AfterStep(*engine);
    auto stepped = Steady::now();
    desktop->Render(*engine);
    auto drawn = Steady::now();
    desktop->Present();
    auto presented = Steady::now();
    stepMs = Ms(stepped - start);
    renderMs = Ms(drawn - stepped);
    presentMs = Ms(presented - drawn);
  }

  static double Ms(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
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
  const char* quality = std::getenv("GW_FRAME_QUALITY");
  game->store.SetInt(gw::GraphicsPrefs::kQuality, quality ? std::atoi(quality) : 0);
  gw::DesktopSettings settings;
  settings.fpsCap = 0;
  settings.assetDir = GW_ASSET_DIR;
  game->desktop = gw::DesktopRuntime::Open(settings, error);
  if (!game->desktop) return nullptr;
  // The pictures the game makes for itself (the damage glow, the weapons), as the runner has them.
  gw::InstallMenuPictures(*game->desktop);
  game->engine = std::make_unique<gw::Engine>(
      gw::EngineConfig{&game->desktop->platform(), &game->store, 1, GW_ASSET_DIR});
  if (gw::Error e = gw::RegisterBuildList(*game->engine, GW_ASSET_DIR)) {
    *error = *e;
    return nullptr;
  }
  gw::LogCapture quiet;
  // The largest level: the scene and level index that draw the most shapes, unless
  // GW_FRAME_BENCH_LEVEL names one ("Story 3"), so that builds that count shapes apart can be
  // timed on the same level.
  int bestScene = 0, bestLevel = 0;
  size_t most = 0;
  if (const char* chosen = std::getenv("GW_FRAME_BENCH_LEVEL")) {
    std::string name(chosen);
    size_t space = name.rfind(' ');
    bestScene = -1;
    for (int s = 0; s < static_cast<int>(game->engine->SceneCount()); ++s)
      if (space != std::string::npos && game->engine->SceneNameAt(s) == name.substr(0, space))
        bestScene = s;
    bestLevel = space == std::string::npos ? 0 : std::atoi(name.c_str() + space + 1);
    if (bestScene < 0) {
      *error = "GW_FRAME_BENCH_LEVEL: no scene \"" + name.substr(0, space) + "\" (\"Story 3\")";
      return nullptr;
    }
    most = game->Play(bestScene, bestLevel);
  } else {
    for (int s = 0; s < static_cast<int>(game->engine->SceneCount()); ++s)
      for (int level = 0; level < kLevelsTried; ++level) {
        size_t shapes = game->Play(s, level);
        if (shapes > most) most = shapes, bestScene = s, bestLevel = level;
      }
  }
  game->Play(bestScene, bestLevel);
  static const char* const kQualityNames[] = {"low", "medium", "high"};
  game->level = game->engine->SceneNameAt(bestScene) + " level " + std::to_string(bestLevel) +
                ", " + std::to_string(most) + " shapes, " +
                kQualityNames[static_cast<int>(game->desktop->sceneRenderer().quality())] +
                " quality";
  return game;
}

Game* TheGame(benchmark::State& state) {
  static std::string error;
  static std::unique_ptr<Game> game = OpenGame(&error);
  if (!game) state.SkipWithError(("no window: " + error).c_str());
  return game.get();
}

// The processor time of every thread of the process, the software renderer's included: on a
// shared machine it moves less with the load than the wall clock does.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WindowPixels() {
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return std::max(1.0, static_cast<double>(viewport[2]) * viewport[3]);
}

// What one more frame asks of the renderer, where the driver can count it: the triangles that
// reach the rasterizer and the fragments shaded, per pixel of the window (the overdraw).
void AddPipelineCounters(benchmark::State& state, const std::function<void()>& frame) {
  if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
    frame();
    return;
  }
  GLuint queries[2];
  glGenQueries(2, queries);
  glBeginQuery(GL_CLIPPING_INPUT_PRIMITIVES, queries[0]);
  glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, queries[1]);
  frame();
  glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
  glEndQuery(GL_CLIPPING_INPUT_PRIMITIVES);
  GLuint64 triangles = 0, fragments = 0;
  glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &triangles);
  glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &fragments);
  glDeleteQueries(2, queries);
  double pixels = WindowPixels();
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["fragments_per_pixel"] = static_cast<double>(fragments) / pixels;
}

// With GW_FRAME_BENCH_SHOT set, a picture of one more frame in its name with `name` appended.
void Shoot(Game& game, const std::function<void()>& frame, const std::string& name) {
  const char* shot = std::getenv("GW_FRAME_BENCH_SHOT");
  if (!shot) return;
  frame();
  std::string err;
  gw::WritePng(std::string(shot) + "_" + name + ".png", game.desktop->Capture(), &err);
}

// Times `frame` once per iteration and reports the spread of single frames.
void TimeFrames(benchmark::State& state, Game& game, const std::function<void()>& frame,
                const std::string& label, const std::string& name) {
  gw::LogCapture quiet;  // the game's own log lines are not part of the report
  struct Timed {
    double ms, waitMs;
  };
  std::vector<Timed> frames;
  gw::bench::RunQueueWait waits;
  gw::bench::FrameTrace trace(name);
  double pixels = WindowPixels();
  double cpuStart = ProcessCpuMs();
  double waitBefore = waits.TotalMs();
  const size_t diagnostic = static_cast<size_t>(gw::bench::DiagnosticFrame());
  double restored = 0;
  for (auto _ : state) {
    if (frames.size() == diagnostic) {
      Shoot(game, frame, name);
      gw::bench::DrawList::Run(name, pixels, frame);
    }
    trace.Begin();
    double cpuBefore = trace.on() ? ProcessCpuMs() : 0;
    auto start = Steady::now();
    frame();
    double ms = Game::Ms(Steady::now() - start);
    state.SetIterationTime(ms * 1e-3);
    double waitNow = waits.TotalMs();
    frames.push_back({ms, waitNow - waitBefore});
    if (game.desktop->sceneRenderer().lastSource() == gw::SceneRenderer::WorldSource::Restored)
      ++restored;
    if (trace.on())
      trace.End(ms, ProcessCpuMs() - cpuBefore, waitNow - waitBefore, game.stepMs, game.renderMs,
                game.presentMs, pixels);
    waitBefore = waitNow;
  }
  double count = static_cast<double>(frames.size());
  double cpuPerFrame = (ProcessCpuMs() - cpuStart) / count;
  double waitPerFrame = 0;
  for (const Timed& t : frames) waitPerFrame += t.waitMs / count;
  std::sort(frames.begin(), frames.end(),
            [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
  auto rank = [&](double q) { return std::min(frames.size() - 1, static_cast<size_t>(q * count)); };
  auto at = [&](double q) { return frames[rank(q)].ms; };
  double slowWait = 0;
  for (size_t i = rank(0.99); i < frames.size(); ++i)
    slowWait += frames[i].waitMs / static_cast<double>(frames.size() - rank(0.99));
  double median = at(0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = frames.back().ms;
  state.counters["wait_ms"] = waitPerFrame;
  state.counters["slow_wait_ms"] = slowWait;
  state.counters["fps_at_median"] = median > 0 ? 1e3 / median : 0;
  state.counters["cpu_ms"] = cpuPerFrame;
  state.counters["world_restored"] = restored / count;
  state.counters["ui_draws"] = static_cast<double>(game.desktop->uiRenderer().lastDrawCalls());
  state.counters["world_draws"] =
      static_cast<double>(game.desktop->sceneRenderer().lastDrawCalls());
  AddPipelineCounters(state, frame);
  state.SetLabel(label);
}

// A panel of the level's interface shown for the run, hidden after.
void FrameUnderPanel(benchmark::State& state, gw::Ref<gw::GameObject> gw::UIManager::*panel,
                     const char* name) {
  Game* game = TheGame(state);
  if (!game) return;
  gw::UIManager* ui = gw::UIManager::instance.Get();
  gw::GameObject* shown = ui ? (ui->*panel).Get() : nullptr;
  if (!shown) {
    state.SkipWithError((std::string("the level has no ") + name).c_str());
    return;
  }
  shown->SetActive(true);
  TimeFrames(
      state, *game, [&] { game->Frame(); }, game->level + ", " + name, name);
  shown->SetActive(false);
}

// The level played on: the player's hit points are topped up before every frame, so that the
// zombies' attacks do not end the run under the game-over panel.
void BM_FrameLivePlay(benchmark::State& state) {
  Game* game = TheGame(state);
  if (!game) return;
  gw::PlayerController* player = nullptr;
  for (gw::GameObject* object : game->engine->activeScene().AllObjects())
    if (auto* found = object->GetComponent<gw::PlayerController>()) player = found;
  auto frame = [&] {
    if (player) player->health = player->maxHealth;
    game->Frame();
  };
  TimeFrames(state, *game, frame, game->level + ", " + game->desktop->window().Description(),
             "live play");
}
BENCHMARK(BM_FrameLivePlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_FrameGameOverPanel(benchmark::State& state) {
  FrameUnderPanel(state, &gw::UIManager::gameOverPanel, "game-over panel");
}
BENCHMARK(BM_FrameGameOverPanel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// Time stands still under the pause panel, as the game's pause button has it.
void BM_FramePausePanel(benchmark::State& state) {
  Game* game = TheGame(state);
  if (!game) return;
  float scale = game->engine->clock().timeScale();
  game->engine->clock().SetTimeScale(0);
  FrameUnderPanel(state, &gw::UIManager::pausedPanel, "pause panel");
  game->engine->clock().SetTimeScale(scale);
}
BENCHMARK(BM_FramePausePanel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// The baseline: what the window costs with nothing drawn, a clear of colour and depth and the swap.
void BM_FrameClearAndSwap(benchmark::State& state) {
  Game* game = TheGame(state);
  if (!game) return;
  TimeFrames(
      state, *game,
      [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game->desktop->Present();
      },
      "clear and swap only", "clear and swap");
}
BENCHMARK(BM_FrameClearAndSwap)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
