// Start-up and memory of the built runner, each run as its own process:
//  - the first splash frame: exec to exit of a headless run of one frame (an upper bound: it
//    includes tearing down), beside exec to exit of /bin/true, the floor of starting a process;
//  - the peak resident memory of the headless bot flow (splash, menu, a quick match won by the
//    bot, back in the menu) and of two seconds of the game in its window (SDL's offscreen driver
//    without a display, Mesa's llvmpipe with LP_NUM_THREADS=2).
// Goals: 10 ms, 32 MB and 128 MB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
};

// Runs `args` with its output thrown away and `extraEnvironment` added to ours.
RunResult Run(const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<char*> argv;
  std::vector<std::string> argsCopy = args;
  for (auto& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(extraEnvironment);
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunResult result;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

const std::string kRunner = GW_RUNNER_PATH;

void BM_FirstSplashFrame(benchmark::State& state) {
  std::vector<double> game, floor;
  for (auto _ : state) {
    RunResult r = Run({kRunner, "--headless", "--memory-store", "--seconds", "0.016"});
    if (!r.ok) {
      state.SkipWithError("the runner failed");
      return;
    }
    game.push_back(r.ms);
    floor.push_back(Run({"/bin/true"}).ms);
    state.SetIterationTime(r.ms / 1e3);
  }
  state.counters["median_ms"] = Median(game);
  state.counters["true_median_ms"] = Median(floor);
  state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_FirstSplashFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PeakMemoryHeadlessBotFlow(benchmark::State& state) {
  RunResult r;
  for (auto _ : state) {
    r = Run({kRunner, "--headless", "--memory-store"});
    state.SetIterationTime(r.ms / 1e3);
  }
  if (!r.ok) state.SkipWithError("the runner failed");
  state.counters["peak_mb"] = r.peakMb;
  state.counters["goal_mb"] = 32;
}
BENCHMARK(BM_PeakMemoryHeadlessBotFlow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PeakMemoryWindow(benchmark::State& state) {
  std::vector<std::string> env{"LP_NUM_THREADS=2", "SDL_AUDIODRIVER=dummy"};
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) env.emplace_back("SDL_VIDEODRIVER=offscreen");
  RunResult r;
  for (auto _ : state) {
    r = Run({kRunner, "--memory-store", "--seconds", "2"}, env);
    state.SetIterationTime(r.ms / 1e3);
  }
  if (!r.ok) state.SkipWithError("the runner failed in its window");
  state.counters["peak_mb"] = r.peakMb;
  state.counters["goal_mb"] = 128;
}
BENCHMARK(BM_PeakMemoryWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
