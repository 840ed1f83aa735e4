// Latency of the settings store: the game writes on its main thread, so what matters is the
// tail of single writes, not throughput. Each percentile benchmark times every operation on its
// own and reports median, p99, p99.9 and max in microseconds (all from the same run).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
 public:
  BenchDir() {
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("gw-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

double Micros(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

// Sets the counters and prints one line, so the figures read the same in any output format.
void ReportLatencies(benchmark::State& state, const char* what, std::vector<double> micros,
                     double limitMicros = 0) {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    size_t index = static_cast<size_t>(fraction * static_cast<double>(micros.size() - 1) + 0.5);
    return micros[std::min(index, micros.size() - 1)];
  };
  const double median = at(0.5), p99 = at(0.99), p999 = at(0.999), max = micros.back();
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  state.counters["p99.9_us"] = p999;
  state.counters["max_us"] = max;
  state.counters["samples"] = static_cast<double>(micros.size());
  std::printf("%-44s n=%-7zu median %8.2f us  p99 %8.2f us  p99.9 %8.2f us  max %9.2f us", what,
              micros.size(), median, p99, p999, max);
  if (limitMicros > 0) {
    const auto over = std::count_if(micros.begin(), micros.end(),
                                    [&](double value) { return value > limitMicros; });
    state.counters["over_limit"] = static_cast<double>(over);
    std::printf("  above %.0f us: %td", limitMicros, over);
  }
  std::printf("\n");
  std::fflush(stdout);
}

std::unique_ptr<gw::SqliteStore> OpenOrSkip(benchmark::State& state, const fs::path& dir) {
  auto store = gw::SqliteStore::Open(dir);
  if (!store) state.SkipWithError("the store did not open");
  return store;
}

// Writes flat out: each op is one read-modify-write of a counter, as every count of the game is.
void BM_FlatOutReadModifyWrite(benchmark::State& state) {
  const int writes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchDir dir;
    auto store = OpenOrSkip(state, dir.Path());
    if (!store) return;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(writes));
    for (int i = 0; i < writes; ++i) {
      const auto start = Clock::now();
      store->SetInt("coins", store->GetInt("coins", 0) + 1);
      micros.push_back(Micros(Clock::now() - start));
    }
    if (store->GetInt("coins", 0) != writes) state.SkipWithError("lost a write");
    ReportLatencies(state, "flat-out read-modify-write", std::move(micros));
  }
}
BENCHMARK(BM_FlatOutReadModifyWrite)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One write per frame at 60 Hz, paced by sleeping to the next tick, as the game's main loop does
// between frames (the store's applier thread commits and checkpoints in the gaps, as in play).
void BM_OneWritePerFrameAt60Hz(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const auto tick =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  for (auto _ : state) {
    BenchDir dir;
    auto store = OpenOrSkip(state, dir.Path());
    if (!store) return;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    auto next = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      next += tick;
      std::this_thread::sleep_until(next);
      const auto start = Clock::now();
      store->SetInt("coins", store->GetInt("coins", 0) + 1000);
      micros.push_back(Micros(Clock::now() - start));
    }
    ReportLatencies(state, "one write per frame at 60 Hz", std::move(micros), 200);
  }
}
BENCHMARK(BM_OneWritePerFrameAt60Hz)->Arg(3600)->Iterations(1)->Unit(benchmark::kMillisecond);

void FillStore(const fs::path& dir, int keys) {
  auto store = gw::SqliteStore::Open(dir);
  for (int i = 0; i < keys; ++i) {
    const std::string key = "Level" + std::to_string(i) + "singleNormalModezombie";
    switch (i % 3) {
      case 0:
        store->SetInt(key, i);
        break;
      case 1:
        store->SetFloat(key, static_cast<float>(i) * 0.25f);
        break;
      default:
        store->SetString(key, "value of key " + std::to_string(i));
        break;
    }
  }
  store->Barrier();
}

// The baseline of the store's open: the same file read with one plain SQLite select into a hash
// map of strings, nothing checked, no log, no thread. Returns the rows read.
size_t PlainSelect(const std::string& file) {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW)
      rows.emplace(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                   reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return rows.size();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Opening includes the checks of the file, loading every row into the mirror, making the redo
// log and starting the applier thread; closing is not timed. Each iteration also times the
// plain select of the same file, so that the ratio of the medians compares the two under the
// same load of the machine.
void BM_OpenStoreOf10000Keys(benchmark::State& state) {
  BenchDir dir;
  FillStore(dir.Path(), static_cast<int>(state.range(0)));
  const std::string file = (dir.Path() / "settings.db").string();
  std::vector<double> micros;
  std::vector<double> plainMicros;
  // Whichever runs right after the other finds the machine as the other left it (its freed
  // memory, its file work), so the two take turns at going first.
  auto timePlain = [&] {
    const auto plainStart = Clock::now();
    const size_t rows = PlainSelect(file);
    plainMicros.push_back(Micros(Clock::now() - plainStart));
    return rows == static_cast<size_t>(state.range(0));
  };
  for (auto _ : state) {
    if (micros.size() % 2 == 1 && !timePlain()) {
      state.SkipWithError("the select did not read every key");
      return;
    }
    const auto start = Clock::now();
    auto store = gw::SqliteStore::Open(dir.Path());
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    micros.push_back(Micros(took));
    if (!store || !store->HasKey("Level0singleNormalModezombie")) {
      state.SkipWithError("the store did not load");
      return;
    }
    store.reset();
    if (micros.size() % 2 == 1 && !timePlain()) {
      state.SkipWithError("the select did not read every key");
      return;
    }
  }
  const double plain = Median(plainMicros);
  const double ratio = Median(micros) / plain;
  ReportLatencies(state, "open and load a store of 10000 keys", std::move(micros));
  state.counters["plain_median_us"] = plain;
  state.counters["ratio_to_plain"] = ratio;
  std::printf("%-44s median %8.2f us (same run, interleaved); open / plain = %.2f\n",
              "  beside a plain select of the same file", plain, ratio);
  std::fflush(stdout);
}
BENCHMARK(BM_OpenStoreOf10000Keys)
    ->Arg(10000)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain select alone, as a benchmark of its own.
void BM_PlainSqliteSelectOf10000Keys(benchmark::State& state) {
  BenchDir dir;
  FillStore(dir.Path(), static_cast<int>(state.range(0)));
  const std::string file = (dir.Path() / "settings.db").string();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    const size_t rows = PlainSelect(file);
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    micros.push_back(Micros(took));
    if (rows != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the select did not read every key");
      return;
    }
  }
  ReportLatencies(state, "plain select of a store of 10000 keys", std::move(micros));
}
BENCHMARK(BM_PlainSqliteSelectOf10000Keys)
    ->Arg(10000)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A read is a lookup in the mirror; the store holds 10,000 keys so the table is realistic.
void BM_MirrorReadInt(benchmark::State& state) {
  BenchDir dir;
  FillStore(dir.Path(), 10000);
  auto store = OpenOrSkip(state, dir.Path());
  if (!store) return;
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; i += 3)
    keys.push_back("Level" + std::to_string(i) + "singleNormalModezombie");
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[next], 0));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_MirrorReadInt);

void BM_MirrorReadString(benchmark::State& state) {
  BenchDir dir;
  FillStore(dir.Path(), 10000);
  auto store = OpenOrSkip(state, dir.Path());
  if (!store) return;
  const std::string key = "Level2singleNormalModezombie";
  const std::string fallback = "No Name";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString(key, fallback));
}
BENCHMARK(BM_MirrorReadString);

// For information: what a pause or quit costs the main thread (applying the redo log, a
// checkpoint with syncs and the backup).
void BM_BarrierAfterAFewWrites(benchmark::State& state) {
  BenchDir dir;
  FillStore(dir.Path(), 10000);
  auto store = OpenOrSkip(state, dir.Path());
  if (!store) return;
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) store->SetInt("coins", ++value);
    const auto start = Clock::now();
    store->Barrier();
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    micros.push_back(Micros(took));
  }
  ReportLatencies(state, "barrier (checkpoint + backup, 10000 keys)", std::move(micros));
}
BENCHMARK(BM_BarrierAfterAFewWrites)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
