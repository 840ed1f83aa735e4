/*
 * Builds the objects of a scene file into a Scene, and registers the scenes of a build list with a
 * World. A load goes from LoadSceneFile to LoadSceneJson, which builds into a separate staging
 * scene on the same world, collects the errors, and then either destroys the staged roots or moves
 * them across. RegisterBuildList reads no scene file itself: it checks the list and gives the
 * world one builder per name, which runs LoadSceneFile later.
 */
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/LoadProgress.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetName.h"
#include "engine/data/JsonExcerpt.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TemplateLibrary.h"

namespace gw {
namespace {

// The root pointers are copied first, so that the loop does not walk staging.roots() while roots
// are being destroyed.
void DiscardStaged(Scene& staging) {
  std::vector<GameObject*> roots;
  for (auto& root : staging.roots()) roots.push_back(root.get());
  World* world = staging.world();
  for (GameObject* root : roots) world->DestroyImmediate(root);
}

}  // namespace

Error LoadSceneJson(const Json& doc, const std::string& fileLabel, Scene& scene,
                    TemplateLibrary& templates) {
  if (!scene.world()) return fileLabel + ": the scene belongs to no world to build it in";
  if (!doc.is_object()) return fileLabel + ": a scene file is a JSON object with \"objects\"";
  std::vector<std::string> errors;
  // Unknown keys are collected rather than returned at once, so they are reported together with
  // the errors found in the objects.
  for (auto& [key, value] : doc.items())
    if (key != "objects") errors.push_back(fileLabel + ": unknown top-level key \"" + key + "\"");
  // A file without "objects" loads as an empty scene and is no error.
  const Json empty = Json::array();
  const Json& objects = doc.contains("objects") ? doc["objects"] : empty;
  if (!objects.is_array())
    return fileLabel + ": \"objects\" must be a list of object entries, got " +
           std::string(objects.type_name());

  // Built aside so that a file with errors leaves the scene as it was; paths resolve among the
  // file's own objects.
  Scene staging(scene.name(), scene.buildIndex(), scene.world());
  ObjectBuilder builder(fileLabel, templates,
                        [&staging](const std::string& path) { return staging.FindPath(path); });
  ObjectBuilder::Place asRoot = [&staging](std::unique_ptr<GameObject> object) {
    return staging.AddRoot(std::move(object));
  };
  const LoadProgress* progress = scene.world()->findService<LoadProgress>();
  for (size_t i = 0; i < objects.size(); ++i) {
    builder.Build(objects[i], asRoot, "", "objects[" + std::to_string(i) + "]");
    // Counts finished entries: four objects report 0.25, 0.5, 0.75 and 1. An empty list never
    // enters the loop, so there is no division by zero.
    if (progress) progress->Report(static_cast<float>(i + 1) / static_cast<float>(objects.size()));
  }
  // Must follow the last Build, since a reference may name an object further down the file, and
  // precede TakeErrors, so that unresolved references count as errors of this load.
  builder.Finish();
  for (auto& error : builder.TakeErrors()) errors.push_back(std::move(error));

  if (!errors.empty()) {
    DiscardStaged(staging);
    return JoinErrors(errors);
  }
  // DetachRoot takes roots out of the list, so the pointers are copied before the first one moves.
  // Walking the copy keeps file order.
  std::vector<GameObject*> roots;
  for (auto& root : staging.roots()) roots.push_back(root.get());
  for (GameObject* root : roots) scene.AddRoot(staging.DetachRoot(root));
  return std::nullopt;
}

Error LoadSceneFile(const std::string& file, Scene& scene, TemplateLibrary& templates) {
  Json doc;
  if (auto error = ReadJsonFile(file, doc)) return error;
  return LoadSceneJson(doc, file, scene, templates);
}

SceneBuilder SceneFileBuilder(std::string file, TemplateLibrary& templates) {
  // The builder owns its copy of the path but holds the library by reference, so the library must
  // outlive it.
  return [file = std::move(file), &templates](Scene& scene) -> Error {
    return LoadSceneFile(file, scene, templates);
  };
}

Error RegisterBuildList(World& world, const std::string& assetDir) {
  std::string listFile = assetDir + "/scenes/build.json";
  Json list;
  if (auto error = ReadJsonFile(listFile, list)) return error;
  if (!list.is_array()) return listFile + ": the build list is a JSON array of scene names";
  std::vector<std::string> errors;
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = listFile + ": [" + std::to_string(i) + "]: ";
    if (!list[i].is_string()) {
      errors.push_back(where + "expected a scene name, got " + Excerpt(list[i]));
      continue;
    }
    std::string name = list[i].get<std::string>();
    if (!IsAssetName(name)) {
      errors.push_back(where + "'" + name + "' is not a scene name");
      continue;
    }
    // insert gives false for a name already in the set, so the second mention is the one reported.
    if (!seen.insert(name).second) {
      errors.push_back(where + "scene '" + name + "' is listed twice");
      continue;
    }
    // With an error_code the check returns false on a file system error instead of throwing. A
    // name without a file still reaches `names`, but the error just added stops the function
    // before that list is used.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetDir + "/scenes/" + name + ".json", ec))
      errors.push_back(where + "scene '" + name + "' has no file " + assetDir + "/scenes/" + name +
                       ".json");
    names.push_back(std::move(name));
  }
  if (!errors.empty()) return JoinErrors(errors);
  TemplateLibrary& templates = world.service<TemplateLibrary>();
  for (const std::string& name : names)
    world.RegisterScene(name, SceneFileBuilder(assetDir + "/scenes/" + name + ".json", templates));
  return std::nullopt;
}

}  // namespace gw
