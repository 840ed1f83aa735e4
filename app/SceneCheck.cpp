/*
 * Loads scenes and tests whether the places that matter in them lie on a navigation mesh and
 * connect to a start position. For each scene Run gathers the places with PointsOf, then calls
 * CheckLevel for each root object that has solid boxes. SolidBoxesUnder decides both what counts
 * as a level and what its mesh is built from. Faults travel as text lines, which Run prints and
 * counts to choose the exit status.
 */
#include "app/SceneCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/actors/EnemySpawner.h"
#include "game/actors/NPCSpawner.h"
#include "game/actors/PickupObjectsForPlayer.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/ai/AiAgent.h"
#include "packages/ai/AiNavigation.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

// These values are promised in RunnerUsage, where 2 already stands for a bad command line.
constexpr int kExitOk = 0;
constexpr int kExitCannotLoad = 1;
constexpr int kExitFaults = 3;

const GameObject& RootOf(const GameObject& object) {
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

// Compares topmost objects, so `root` must itself have no parent; for an object further down the
// tree the answer would be false.
bool Under(const GameObject& object, const GameObject& root) {
  return &RootOf(object) == &root;
}

// Looks at x and z and ignores height, edges included: with a box from 0 to 10 on both axes, a
// point at (5, 80, 10) is over it.
bool Over(Vector3 p, const std::vector<WorldShape>& boxes) {
  for (const WorldShape& box : boxes)
    if (p.x >= box.boundsMin.x && p.x <= box.boundsMax.x && p.z >= box.boundsMin.z &&
        p.z <= box.boundsMax.z)
      return true;
  return false;
}

void Walk(const GameObject& object, std::vector<const GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children()) Walk(*child, out);
}

}  // namespace

std::vector<WorldShape> SceneCheck::SolidBoxesUnder(const GameObject& root) {
  std::vector<const GameObject*> objects;
  Walk(root, objects);
  std::vector<WorldShape> boxes;
  // A box counts when it is not a trigger, is enabled, and GetComponentInParent finds a
  // LevelGeometry for its object.
  for (const GameObject* o : objects)
    for (BoxCollider* box : o->GetComponents<BoxCollider>())
      if (!box->isTrigger && box->enabled() && o->GetComponentInParent<LevelGeometry>())
        boxes.push_back(box->ComputeWorldShape());
  return boxes;
}

namespace {

std::string Place(Vector3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

// The order of the passes matters twice: CheckLevel measures from the first start position it
// finds, and an object that fits several kinds keeps the first one given.
std::vector<SceneCheck::Point> SceneCheck::PointsOf(const Scene& scene) {
  std::vector<Point> points;
  std::set<const GameObject*> seen;
  auto add = [&](const GameObject* object, const char* kind) {
    // Skips empty references and objects already listed. A pickup with a trigger collider was
    // added as "pickup", so the trigger pass at the end does not list it again as "objective".
    if (object && seen.insert(object).second) points.push_back({object, kind});
  };
  std::vector<GameObject*> all = scene.AllObjects();
  auto addTransform = [&](Transform* t, const char* kind) {
    if (t) add(&t->gameObject(), kind);
  };
  // Start positions: where each match manager puts the player, and a player placed in a level.
  for (GameObject* o : all) {
    if (auto* manager = o->GetComponent<GameManagerForQuickMatch>())
      for (const LevelInfo& row : manager->levelInfos)
        addTransform(row.playerPosition.Get(), "start position");
    if (auto* manager = o->GetComponent<StoryManager>())
      for (const LevelInfoStoryMode& row : manager->levelInfos)
        addTransform(row.playerStartingPoint.Get(), "start position");
    if (auto* manager = o->GetComponent<TDMManager>()) {
      addTransform(manager->tdmPointForPlayer.Get(), "start position");
      addTransform(manager->survivalPointForPlayer.Get(), "start position");
    }
  }
  for (GameObject* o : all)
    if (o->GetComponent<PlayerController>()) add(o, "start position");
  for (GameObject* o : all)
    if (o->GetComponent<AiAgent>()) add(o, "character");
  // Where spawners place their characters: an enemy spawner's points, a companion spawner itself.
  for (GameObject* o : all) {
    if (auto* spawner = o->GetComponent<EnemySpawner>())
      for (const Ref<Transform>& point : spawner->enemiesSpawnPoints)
        addTransform(point.Get(), "spawn point");
    if (o->GetComponent<NPCSpawner>()) add(o, "spawn point");
  }
  for (GameObject* o : all)
    if (o->GetComponent<PickupObjectsForPlayer>()) add(o, "pickup");
  // Objectives: each bomb site of a level's bomb group, and every trigger volume that is not a
  // pickup (win zones, bomb zones).
  for (GameObject* o : all)
    if (auto* manager = o->GetComponent<GameManagerForQuickMatch>())
      for (const LevelInfo& row : manager->levelInfos)
        if (GameObject* bombs = row.bombObject.Get())
          for (const auto& site : bombs->children()) add(site.get(), "objective");
  // Comes last because it is the broadest test and would otherwise claim objects that have a more
  // exact kind.
  for (GameObject* o : all)
    for (Collider* c : o->GetComponents<Collider>())
      if (c->isTrigger) add(o, "objective");
  return points;
}

std::vector<std::string> SceneCheck::CheckLevel(const GameObject& root,
                                                const std::vector<Point>& points,
                                                std::string& summary) {
  std::vector<std::string> faults;
  std::vector<WorldShape> boxes = SolidBoxesUnder(root);
  // A place belongs to the level it is part of; one that stands loose in the scene (a spawner
  // at the scene's root) to the level whose geometry lies beneath it.
  auto belongs = [&](const GameObject& object) {
    if (Under(object, root)) return true;
    const GameObject& own = RootOf(object);
    // A loose object must have no solid boxes in its own tree, or it would be part of another
    // level. If it stands over the ground of two levels, it is checked against both.
    return SolidBoxesUnder(own).empty() && Over(object.transform().position(), boxes);
  };
  auto began = std::chrono::steady_clock::now();
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(boxes, AiNavigation::MeshSettings(), &error);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  // One fault stands for the whole level, since without a mesh no place can be tested.
  if (!mesh) {
    faults.push_back(root.Path() + ": no navigation mesh: " + error);
    summary = root.Path() + ": no navigation mesh";
    return faults;
  }
  const GameObject* start = nullptr;
  // The first start position of this level becomes the origin for the reachability tests; further
  // ones are tested against it like other places. `kind` is a C string, so it is wrapped in
  // std::string to compare text and not addresses.
  for (const Point& p : points)
    if (belongs(*p.object) && std::string(p.kind) == "start position") {
      start = p.object;
      break;
    }
  int checked = 0;
  for (const Point& p : points) {
    if (!belongs(*p.object)) continue;
    ++checked;
    Vector3 at = p.object->transform().position();
    // A place gets at most one fault. Reachability is tested when the start itself is on the mesh;
    // otherwise the start's own fault is reported without repeating it for each place that depends
    // on it.
    if (!mesh->OnMesh(at)) {
      faults.push_back(p.object->Path() + " (" + p.kind + ") is off the navigation mesh at " +
                       Place(at));
    } else if (start && p.object != start && mesh->OnMesh(start->transform().position()) &&
               !mesh->Reachable(start->transform().position(), at)) {
      faults.push_back(p.object->Path() + " (" + p.kind + ") cannot be reached from " +
                       start->Path());
    }
  }
  char line[160];
  std::snprintf(line, sizeof line,
                ": %d places checked, navigation mesh of %zu polygons built in %.1f ms", checked,
                mesh->polygonCount(), ms);
  // The path is joined outside the fixed buffer because its length has no bound here.
  summary = root.Path() + line;
  if (!start && checked > 0)
    summary += " (no start position: only checked that each is on the mesh)";
  return faults;
}

int SceneCheck::Run(const std::string& assetDir, std::ostream& out) {
  // The engine is given pointers to the platform and the store, so both are declared before it and
  // destroyed after it.
  HeadlessPlatform platform;
  MemoryStore store;
  Engine engine(EngineConfig{&platform, &store, 1, assetDir});
  if (Error error = RegisterBuildList(engine, assetDir)) {
    out << "gravewick: " << *error << "\n";
    return kExitCannotLoad;
  }
  int faultCount = 0;
  bool loadFailed = false;
  for (int index = 0; index < static_cast<int>(engine.SceneCount()); ++index) {
    const std::string& name = engine.SceneNameAt(index);
    // Built but never made live: nothing runs, every object stands where the designer put it.
    Scene scene(name, index, &engine);
    if (Error error =
            LoadSceneFile(assetDir + "/scenes/" + name + ".json", scene, engine.templates())) {
      out << name << ": cannot be loaded: " << *error << "\n";
      loadFailed = true;
      // A scene that fails to load does not stop the run; the remaining ones are still checked.
      continue;
    }
    std::vector<Point> points = PointsOf(scene);
    int levels = 0;
    for (const auto& root : scene.roots()) {
      if (SolidBoxesUnder(*root).empty()) continue;
      ++levels;
      std::string summary;
      std::vector<std::string> faults = CheckLevel(*root, points, summary);
      out << name << ": " << summary << "\n";
      for (const std::string& fault : faults) out << name << ": " << fault << "\n";
      faultCount += static_cast<int>(faults.size());
    }
    if (levels == 0) out << name << ": no level geometry, nothing to check\n";
  }
  if (faultCount > 0)
    out << faultCount << " faults\n";
  else
    out << (loadFailed ? "no faults in the levels that loaded" : "every level passed") << "\n";
  // Faults outrank load failures: with two faults and one unreadable scene the status is 3, not 1.
  if (faultCount > 0) return kExitFaults;
  return loadFailed ? kExitCannotLoad : kExitOk;
}

}  // namespace gw
