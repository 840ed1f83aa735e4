// Navigation and walled-level costs: building each quick-match level's navigation mesh, path
// queries on a team-arena-sized test arena, and the per-frame logic of 100 agents chasing the
// player through it (budget 0.25 ms a frame), beside the same 100 agents on an open plane where
// they walk straight. Run with --benchmark_repetitions=5 for medians.

#include <benchmark/benchmark.h>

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

struct Block {
  Vector3 bottom;
  Vector3 size;
};

// An 80 x 80 arena for two teams: a wall round it, a broken wall across the middle and cover
// (crates, low walls, containers) on both sides.
std::vector<Block> Arena() {
  std::vector<Block> blocks = {
      {{0, -0.2f, 0}, {80, 0.2f, 80}}, {{0, 0, 39.7f}, {80, 4, 0.6f}},
      {{0, 0, -39.7f}, {80, 4, 0.6f}}, {{39.7f, 0, 0}, {0.6f, 4, 80}},
      {{-39.7f, 0, 0}, {0.6f, 4, 80}}, {{-24, 0, 0}, {24, 3, 0.5f}},
      {{24, 0, 0}, {24, 3, 0.5f}},     {{0, 0, 0}, {6, 1, 0.5f}},
  };
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 6; ++i) {
      float x = -30.0f + 12.0f * static_cast<float>(i);
      blocks.push_back({{x, 0, side * 12}, {1.2f, 1.2f, 1.2f}});
      blocks.push_back({{x + 5, 0, side * 22}, {4, 1, 0.5f}});
      blocks.push_back({{x + 2, 0, side * 31}, {2.4f, 2.6f, 6}});
    }
  }
  return blocks;
}

WorldShape ToShape(const Block& b) {
  return WorldShape::Box(b.bottom + Vector3{0, b.size.y / 2, 0}, Quaternion(), b.size * 0.5f);
}

std::vector<WorldShape> ArenaShapes() {
  std::vector<WorldShape> shapes;
  for (const Block& b : Arena()) shapes.push_back(ToShape(b));
  return shapes;
}

void RegisterAll() {
  static bool done = [] {
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
    return true;
  }();
  (void)done;
}

// Each quick-match level's solid geometry, as the scene file lays it out.
const std::vector<std::vector<WorldShape>>& QuickMatchLevels() {
  static std::vector<std::vector<WorldShape>> levels = [] {
    RegisterAll();
    HeadlessPlatform platform;
    MemoryStore store;
    Engine engine(EngineConfig{&platform, &store, 1, GW_ASSET_DIR});
    Scene scene("QuickMatch", 0);
    std::vector<std::vector<WorldShape>> out;
    if (LoadSceneFile(std::string(GW_ASSET_DIR) + "/scenes/QuickMatch.json", scene,
                      engine.templates()))
      return out;
    for (const auto& root : scene.roots())
      if (auto boxes = SceneCheck::SolidBoxesUnder(*root); !boxes.empty()) out.push_back(boxes);
    return out;
  }();
  return levels;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const auto& levels = QuickMatchLevels();
  size_t index = static_cast<size_t>(state.range(0));
  if (index >= levels.size()) {
    state.SkipWithError("no such level");
    return;
  }
  size_t polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(levels[index], AiNavigation::MeshSettings(), nullptr);
    polygons = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["boxes"] = static_cast<double>(levels[index].size());
  state.counters["polygons"] = static_cast<double>(polygons);
  state.SetLabel("QuickMatch Level" + std::to_string(index + 1));
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildArena(benchmark::State& state) {
  std::vector<WorldShape> shapes = ArenaShapes();
  for (auto _ : state)
    benchmark::DoNotOptimize(NavMesh::Build(shapes, AiNavigation::MeshSettings(), nullptr));
  state.SetLabel("80 x 80 test arena");
}
BENCHMARK(BM_NavMeshBuildArena)->Unit(benchmark::kMillisecond);

// One path per agent of a team of 100, each from its side of the arena to a random place on
// the other side.
void BM_PathQueries(benchmark::State& state) {
  auto mesh = NavMesh::Build(ArenaShapes(), AiNavigation::MeshSettings(), nullptr);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-36, 36), z(3, 36);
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

// One frame of the engine with the player and 100 hostile agents chasing it. The agents start
// spread over the far half and keep chasing (they deal no damage, so the chase never ends).
void FrameWithAgents(benchmark::State& state, bool walls) {
  RegisterAll();
  LogCapture quiet;
  HeadlessPlatform platform;
  MemoryStore store;
  Engine engine(EngineConfig{&platform, &store, 1, GW_ASSET_DIR});
  if (walls) {
    GameObject* level = engine.CreateObject("Arena");
    level->AddComponent<LevelGeometry>();
    for (const Block& b : Arena()) {
      GameObject* box = engine.CreateObject("Box", level);
      box->transform().localPosition = b.bottom + Vector3{0, b.size.y / 2, 0};
      box->AddComponent<BoxCollider>()->size = b.size;
    }
  }
  auto body = [](GameObject* o) {
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
  };
  GameObject* player = engine.CreateObject("Player");
  player->tag = "Player";
  player->transform().localPosition = {0, 0, -30};
  body(player);
  player->AddComponent<PlayerController>();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-35, 35), z(5, 35);
  for (int i = 0; i < kAgents; ++i) {
    GameObject* zombie = engine.CreateObject("Zombie " + std::to_string(i));
    zombie->tag = "Flesh";
    zombie->transform().localPosition = {x(random), 0, z(random)};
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
  state.SetLabel(walls ? "100 agents, walled arena, navigation mesh and crowd"
                       : "baseline: 100 agents, open plane, straight walking");
}

void BM_FrameLogic100Agents(benchmark::State& state) {
  FrameWithAgents(state, state.range(0) != 0);
}
BENCHMARK(BM_FrameLogic100Agents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
