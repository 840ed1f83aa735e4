// Time to load a scene whose one object lists N components, and to unload it again: both should
// grow in proportion to N. Reports the time per load+unload for N = 1000 and 8000; the ratio of
// the two is about 8 when the work is linear (it was about 36 when each added or removed
// component walked every other one).

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"

namespace {

gw::Json SceneWithComponents(int64_t count) {
  gw::Json components = gw::Json::array();
  for (int64_t i = 0; i < count; ++i)
    components.push_back({{"type", "Shape"}, {"fields", {{"kind", "Box"}}}});
  return {{"objects", gw::Json::array({{{"name", "Crowded"}, {"components", components}}})}};
}

void BM_LoadAndUnloadScene(benchmark::State& state) {
  gw::RegisterEngineComponents();
  gw::HeadlessPlatform platform;
  gw::MemoryStore store;
  gw::Engine engine{gw::EngineConfig{&platform, &store, 1}};
  const gw::Json doc = SceneWithComponents(state.range(0));
  engine.RegisterScene("Crowded", [&](gw::Scene& scene) {
    return gw::LoadSceneJson(doc, "Crowded.json", scene, engine.templates());
  });
  engine.RegisterScene("Empty", [](gw::Scene&) -> gw::Error { return std::nullopt; });
  for (auto _ : state) {
    engine.LoadScene("Crowded");
    engine.Step();
    engine.LoadScene("Empty");
    engine.Step();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadAndUnloadScene)
    ->Arg(1000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
