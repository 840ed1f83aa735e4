// Navigation and walled-level costs: building the navigation mesh of every shipped level (the
// quick-match and story levels, the team arena and the survival yard), path queries in the team
// arena, and the per-frame logic of 100 agents chasing the player through the team arena (budget
// 0.25 ms a frame), beside the same 100 agents on an open plane where they walk straight. Run
// with --benchmark_repetitions=5 for medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/SceneCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/ai/AiAgent.h"
#include "packages/ai/AiNavigation.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

constexpr int kAgents = 100;

void RegisterAll() {
  static bool done = [] {
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
    return true;
  }();
  (void)done;
}

struct Level {
  std::string name;  // "Scene/Root"
  std::vector<WorldShape> boxes;
};

// Each level's solid geometry, as the scene files lay it out.
const std::vector<Level>& ShippedLevels() {
  static std::vector<Level> levels = [] {
    RegisterAll();
    HeadlessPlatform platform;
    MemoryStore store;
    Engine engine(EngineConfig{&platform, &store, 1, GW_ASSET_DIR});
    std::vector<Level> out;
    for (const char* name : {"QuickMatch", "Story", "TDM"}) {
      Scene scene(name, 0, &engine);
      if (Error error = LoadSceneFile(std::string(GW_ASSET_DIR) + "/scenes/" + name + ".json",
                                      scene, engine.templates())) {
        std::fprintf(stderr, "%s: %s\n", name, error->c_str());
        continue;
      }
      for (const auto& root : scene.roots())
        if (auto boxes = SceneCheck::SolidBoxesUnder(*root); !boxes.empty())
          out.push_back({std::string(name) + "/" + root->name, boxes});
    }
    return out;
  }();
  return levels;
}

// The team-match arena of the TDM scene.
const std::vector<WorldShape>& TeamArena() {
  static const std::vector<WorldShape> none;
  for (const Level& level : ShippedLevels())
    if (level.name == "TDM/Arena") return level.boxes;
  return none;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const auto& levels = ShippedLevels();
  size_t index = static_cast<size_t>(state.range(0));
  if (index >= levels.size()) {
    state.SkipWithError("no such level");
    return;
  }
  size_t polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(levels[index].boxes, AiNavigation::MeshSettings(), nullptr);
    polygons = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["boxes"] = static_cast<double>(levels[index].boxes.size());
  state.counters["polygons"] = static_cast<double>(polygons);
  state.SetLabel(levels[index].name);
}
// Four quick-match levels, four story levels, the team arena and the survival yard.
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// One path per agent of a team of 100, each from its side of the team arena to a random place
// on the other side.
void BM_PathQueries(benchmark::State& state) {
  auto mesh = NavMesh::Build(TeamArena(), AiNavigation::MeshSettings(), nullptr);
  if (!mesh) {
    state.SkipWithError("no team arena");
    return;
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-42, 42), z(3, 42);
  std::vector<std::pair<Vector3, Vector3>> queries;
  while (queries.size() < kAgents) {
    Vector3 from{x(random), 0, -z(random)}, to{x(random), 0, z(random)};
    if (mesh->OnMesh(from) && mesh->OnMesh(to)) queries.push_back({from, to});
  }
  size_t found = 0;
  for (auto _ : state)
    for (const auto& [from, to] : queries) found += mesh->FindPath(from, to).empty() ? 0 : 1;
  state.SetItemsProcessed(state.iterations() * kAgents);
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMicrosecond);

// One frame of the engine with the player at the team arena's start and 100 hostile agents
// chasing it. The agents start spread over the far half, on the mesh, and keep chasing (they deal
// no damage, so the chase never ends).
void FrameWithAgents(benchmark::State& state, bool walls) {
  RegisterAll();
  LogCapture quiet;
  HeadlessPlatform platform;
  MemoryStore store;
  Engine engine(EngineConfig{&platform, &store, 1, GW_ASSET_DIR});
  std::unique_ptr<NavMesh> mesh;
  if (walls) {
    GameObject* level = engine.CreateObject("Arena");
    level->AddComponent<LevelGeometry>();
    for (const WorldShape& shape : TeamArena()) {
      GameObject* box = engine.CreateObject("Box", level);
      box->transform().SetLocalPositionAndRotation(shape.center, shape.rotation);
      box->AddComponent<BoxCollider>()->size = shape.halfExtents * 2.0f;
    }
    mesh = NavMesh::Build(TeamArena(), AiNavigation::MeshSettings(), nullptr);
  }
  auto body = [](GameObject* o) {
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
  };
  GameObject* player = engine.CreateObject("Player");
  player->tag = "Player";
  player->transform().SetLocalPosition({0, 0, -30});
  body(player);
  player->AddComponent<PlayerController>();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-40, 40), z(5, 40);
  for (int i = 0; i < kAgents; ++i) {
    Vector3 at{x(random), 0, z(random)};
    if (mesh && !mesh->OnMesh(at)) {
      --i;
      continue;
    }
    GameObject* zombie = engine.CreateObject("Zombie " + std::to_string(i));
    zombie->tag = "Flesh";
    zombie->transform().SetLocalPosition(at);
    body(zombie);
    auto* agent = zombie->AddComponent<AiAgent>();
    agent->attackDamage = 0;
    agent->detectionRange = 200;
  }
  engine.StepFrames(60);  // the mesh is built, the chase under way
  for (auto _ : state) engine.Step();
  int onMesh = 0;
  if (AiNavigation* nav = AiNavigation::Current(engine)) onMesh = nav->crowd().activeCount();
  state.counters["crowd"] = onMesh;
  state.SetLabel(walls ? "100 agents, the team arena, navigation mesh and crowd"
                       : "baseline: 100 agents, open plane, straight walking");
}

void BM_FrameLogic100Agents(benchmark::State& state) {
  FrameWithAgents(state, state.range(0) != 0);
}
BENCHMARK(BM_FrameLogic100Agents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
