// The engine's own cost, each figure beside its baseline from the same run:
//  - dispatch: a frame of N objects (a transform and one component with Update, LateUpdate and
//    FixedUpdate, one fixed step a frame), per object above the empty frame, against four plain
//    passes of virtual calls over N objects (goal: within 2x);
//  - scene load and teardown: N objects created in a scene and the scene left for an empty one,
//    per object, for 1,000, 10,000 and 100,000 objects (goal: the same per object at every size);
//  - headless speed: a quick-match level played by the headless bot, game time over real time
//    of its median frame (goal: 5,000x), and over the whole run with the level's load;
//  - a survival wave of 100 agents (the team-match level with its HUD and spawners): the median
//    frame's logic once all 100 are out (goal: 0.25 ms on one core).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Under `valgrind --tool=callgrind --collect-atstart=no`, the game benchmarks count the
// instructions of their frames of play only, not of the level's load or of the benchmark itself.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define GW_TOGGLE_PROFILED_FRAMES() CALLGRIND_TOGGLE_COLLECT
#else
#define GW_TOGGLE_PROFILED_FRAMES() ((void)0)
#endif

#include "app/QuickMatchBot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "game/actors/EnemySpawner.h"
#include "game/core/CommonInfo.h"
#include "game/core/SceneNames.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/ai/AiAgent.h"

namespace {

// The processor time of this thread: on a shared machine under load the wall clock counts the
// waits for a core too, this one counts only the work (on an idle core the two agree).
struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<rep>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
  }
};
using Steady = ThreadCpuClock;
// For single frames of a few microseconds: reading the processor clock is a system call that
// costs 0.6-0.8 microseconds itself, a seventh of such a frame. The monotonic clock is read
// without one; a wait for a core lands on few frames and leaves their median where it is.
using FrameClock = std::chrono::steady_clock;

// The least a component can do in each callback, so that the figure is the engine's calling.
class Ticker : public gw::Component {
  GW_COMPONENT(Ticker)

 public:
  void FixedUpdate() override { ++ticks; }
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  int64_t ticks = 0;
};

// The same object in plain C++: four passes of virtual calls. With a single implementation in
// sight the compiler turns the call into the increment itself (no call at all), so a second one
// is built too: the passes then make a real indirect call, as the engine's do.
struct PlainObject {
  virtual ~PlainObject() = default;
  virtual void Tick() = 0;
  int64_t ticks = 0;
};
struct PlainTicker final : PlainObject {
  void Tick() override { ++ticks; }
};
struct PlainTwin final : PlainObject {
  void Tick() override { ticks += 2; }
};
std::unique_ptr<PlainObject> MakePlain(bool twin) {
  if (twin) return std::make_unique<PlainTwin>();
  return std::make_unique<PlainTicker>();
}

// A frame step as long as one fixed step, so that every frame runs exactly one.
constexpr int64_t kFrameNs = 20'000'000;

double NsPerFrame(gw::Engine& engine, int frames) {
  auto start = Steady::now();
  for (int i = 0; i < frames; ++i) engine.Step(kFrameNs);
  return std::chrono::duration<double, std::nano>(Steady::now() - start).count() / frames;
}

void BM_EngineDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  gw::HeadlessPlatform platform;
  gw::MemoryStore store;
  gw::Engine engine(gw::EngineConfig{&platform, &store, 1});
  engine.StepFrames(2, kFrameNs);
  const int frames = std::max(20, 200'000 / n);
  double emptyNs = NsPerFrame(engine, frames);
  for (int i = 0; i < n; ++i) engine.CreateObject("Object")->AddComponent<Ticker>();
  engine.StepFrames(2, kFrameNs);  // Awake and Start are behind

  std::vector<std::unique_ptr<PlainObject>> plain;
  const bool twin = state.range(0) < 0;  // never: every object is a PlainTicker
  for (int i = 0; i < n; ++i) plain.push_back(MakePlain(twin));
  std::vector<double> engineNs, plainNs;
  for (auto _ : state) {
    engineNs.push_back((NsPerFrame(engine, frames) - emptyNs) / n);
    auto start = Steady::now();
    for (int f = 0; f < frames; ++f)
      for (int pass = 0; pass < 4; ++pass)
        for (auto& o : plain) o->Tick();
    benchmark::DoNotOptimize(plain.front()->ticks);
    plainNs.push_back(std::chrono::duration<double, std::nano>(Steady::now() - start).count() /
                      frames / n);
  }
  std::sort(engineNs.begin(), engineNs.end());
  std::sort(plainNs.begin(), plainNs.end());
  double e = engineNs[engineNs.size() / 2], p = plainNs[plainNs.size() / 2];
  state.counters["engine_ns_per_object"] = e;
  state.counters["plain_ns_per_object"] = p;
  state.counters["ratio"] = p > 0 ? e / p : 0;
  state.counters["empty_frame_ns"] = emptyNs;
}
BENCHMARK(BM_EngineDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(5);

void BM_SceneLoadAndTeardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  gw::HeadlessPlatform platform;
  gw::MemoryStore store;
  gw::Engine engine(gw::EngineConfig{&platform, &store, 1});
  engine.RegisterScene("Empty", [](gw::Scene&) -> gw::Error { return std::nullopt; });
  engine.RegisterScene("Objects", [n](gw::Scene& scene) -> gw::Error {
    for (int i = 0; i < n; ++i) {
      auto object = std::make_unique<gw::GameObject>("Object");
      object->AddComponent<Ticker>();
      scene.AddRoot(std::move(object));
    }
    return std::nullopt;
  });
  gw::LogCapture quiet;
  engine.LoadScene("Empty");
  engine.Step(kFrameNs);
  double loadNs = 0, leaveNs = 0;
  int rounds = 0;
  size_t loaded = 0;
  for (auto _ : state) {
    auto start = Steady::now();
    engine.LoadScene("Objects");
    engine.Step(kFrameNs);  // the load, Awake, Start, one frame
    auto built = Steady::now();
    loaded = engine.activeScene().AllObjects().size();
    engine.LoadScene("Empty");
    engine.Step(kFrameNs);  // the teardown
    auto left = Steady::now();
    loadNs += std::chrono::duration<double, std::nano>(built - start).count();
    leaveNs += std::chrono::duration<double, std::nano>(left - built).count();
    ++rounds;
  }
  if (loaded != static_cast<size_t>(n)) state.SkipWithError("the scene did not load");
  state.counters["load_ns_per_object"] = loadNs / rounds / n;
  state.counters["teardown_ns_per_object"] = leaveNs / rounds / n;
}
BENCHMARK(BM_SceneLoadAndTeardown)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The whole game on a headless engine with an in-memory store, as the runner starts it.
struct HeadlessGame {
  gw::HeadlessPlatform platform;
  gw::MemoryStore store;
  gw::Engine engine{gw::EngineConfig{&platform, &store, 1, GW_ASSET_DIR}};
  // False, with the benchmark marked skipped, when the build list cannot be read.
  bool Ready(benchmark::State& state) {
    if (!gw::RegisterBuildList(engine, GW_ASSET_DIR)) return true;
    state.SkipWithError("no build list");
    return false;
  }
};

void RegisterAllComponents() {
  gw::RegisterEngineComponents();
  gw::RegisterPackageComponents();
  gw::RegisterGameComponents();
}

void BM_HeadlessQuickMatchWithBot(benchmark::State& state) {
  RegisterAllComponents();
  gw::LogCapture quiet;
  double gameSeconds = 0, realSeconds = 0;
  int frames = 0;
  bool won = true;
  std::vector<double> frameSeconds;
  for (auto _ : state) {
    HeadlessGame game;
    if (!game.Ready(state)) return;
    gw::Engine& engine = game.engine;
    double real = 0;
    int played = 0;
    gw::QuickMatchBot bot(
        engine, [](const std::string&) {},
        [&] {
          // The first frames carry the level's load and the navigation mesh's build.
          bool profiled = played > 30;
          auto start = FrameClock::now();
          if (profiled) GW_TOGGLE_PROFILED_FRAMES();
          engine.Step();
          if (profiled) GW_TOGGLE_PROFILED_FRAMES();
          double took = std::chrono::duration<double>(FrameClock::now() - start).count();
          real += took;
          frameSeconds.push_back(took);
          ++played;
        });
    won = bot.Play(gw::QuickMatchPlan{}) && won;
    realSeconds += real;
    frames += played;
    gameSeconds += played * static_cast<double>(gw::Engine::kDefaultFrameNs) * 1e-9;
  }
  if (!won) state.SkipWithError("the bot did not win");
  // The median frame is a frame of play; the mean carries the level's load and teardown too.
  std::sort(frameSeconds.begin(), frameSeconds.end());
  double median = frameSeconds.empty() ? 0 : frameSeconds[frameSeconds.size() / 2];
  double frameGameSeconds = static_cast<double>(gw::Engine::kDefaultFrameNs) * 1e-9;
  state.counters["times_real_time"] = median > 0 ? frameGameSeconds / median : 0;
  state.counters["median_us_per_frame"] = median * 1e6;
  state.counters["times_real_time_with_load"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
  state.counters["mean_us_per_frame"] = frames > 0 ? realSeconds / frames * 1e6 : 0;
  state.counters["goal_times"] = 5000;
}
BENCHMARK(BM_HeadlessQuickMatchWithBot)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SurvivalWaveOf100Agents(benchmark::State& state) {
  constexpr int kAgents = 100;
  RegisterAllComponents();
  gw::LogCapture quiet;
  std::vector<double> frameSeconds;
  size_t agents = 0;
  for (auto _ : state) {
    HeadlessGame game;
    if (!game.Ready(state)) return;
    gw::Engine& engine = game.engine;
    // What the main menu's survival button hands over, at wave 100: the wave's cap of enemies
    // alive is its number.
    gw::CommonInfo::freeForAllTDM = gw::CommonInfo::gunGameTDM = false;
    gw::CommonInfo::teamDeathMatchTDM = gw::CommonInfo::isCretureModeTDM = false;
    gw::CommonInfo::suvivalTDM = true;
    gw::CommonInfo::enemiesToKillTDM = 40;
    gw::CommonInfo::currentWave = kAgents;
    engine.LoadScene(gw::SceneNames::kTDM);
    engine.Step();
    // The spawners send one enemy every few seconds; here one a frame, so that the wave is out
    // in a couple of seconds of game time instead of minutes.
    for (gw::GameObject* object : engine.activeScene().AllObjects())
      for (gw::EnemySpawner* spawner : object->GetComponents<gw::EnemySpawner>())
        spawner->spawnDelay = 0.001f;
    for (int i = 0; i < 60 * 60 && gw::AiAgent::LiveAgents(engine).size() < kAgents; ++i)
      engine.Step();
    agents = gw::AiAgent::LiveAgents(engine).size();
    for (int i = 0; i < 300; ++i) {
      auto start = Steady::now();
      GW_TOGGLE_PROFILED_FRAMES();
      engine.Step();
      GW_TOGGLE_PROFILED_FRAMES();
      frameSeconds.push_back(std::chrono::duration<double>(Steady::now() - start).count());
    }
  }
  if (agents < kAgents) state.SkipWithError("the wave did not bring out 100 agents");
  std::sort(frameSeconds.begin(), frameSeconds.end());
  double median = frameSeconds.empty() ? 0 : frameSeconds[frameSeconds.size() / 2];
  state.counters["agents"] = static_cast<double>(agents);
  state.counters["median_ms_per_frame"] = median * 1e3;
  state.counters["p99_ms_per_frame"] =
      frameSeconds.empty() ? 0 : frameSeconds[frameSeconds.size() * 99 / 100] * 1e3;
  state.counters["goal_ms"] = 0.25;
}
BENCHMARK(BM_SurvivalWaveOf100Agents)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
