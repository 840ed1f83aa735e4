/*
 * Parses template files on demand, caches them by name, and builds fresh object hierarchies from
 * them. Check and Build both go through Find, which goes through Load, and Check learns whether a
 * template is sound by building it once and discarding the result. Building can come back into the
 * library for nested templates, so building_ serves as a stack of the names in progress. What is
 * cached, failures included, stays until Clear.
 */
#include "engine/data/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetName.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"

namespace gw {

TemplateLibrary::TemplateLibrary(World& world, std::string assetDir)
    : world_(world), assetDir_(std::move(assetDir)) {}

TemplateLibrary::~TemplateLibrary() = default;

std::string TemplateLibrary::FileOf(const std::string& name) const {
  return assetDir_ + "/templates/" + name + ".json";
}

void TemplateLibrary::Clear() {
  // Also ends the life of the entries that Find handed out pointers to, so it must not run while a
  // caller still uses one.
  entries_.clear();
}

TemplateLibrary::Entry& TemplateLibrary::Load(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  // The entry is made before the file is looked at, so a failure is remembered too: a missing file
  // added later is not noticed until Clear. References to map entries stay valid while nested
  // templates add more.
  Entry& entry = entries_[name];
  std::string file = FileOf(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    entry.parseError = "template '" + name + "' does not exist (no file " + file + ")";
    return entry;
  }
  Json doc;
  if (auto error = ReadJsonFile(file, doc)) {
    entry.parseError = error;
    return entry;
  }
  if (!doc.is_object()) {
    entry.parseError = file + ": a template file is a JSON object with one key, \"object\"";
    return entry;
  }
  for (auto& [key, value] : doc.items())
    if (key != "object") {
      entry.parseError = file + ": unknown key \"" + key + "\" (a template file holds \"object\")";
      return entry;
    }
  if (!doc.contains("object") || !doc["object"].is_object()) {
    entry.parseError = file + ": a template file needs its root object entry under \"object\"";
    return entry;
  }
  entry.object = std::move(doc["object"]);
  return entry;
}

Error TemplateLibrary::Find(const std::string& name, const Json*& entry) {
  entry = nullptr;
  // Checked before Load, so that a malformed name neither becomes part of a file path nor gets a
  // cache entry.
  if (!IsAssetName(name)) return "'" + name + "' is not a template name";
  Entry& loaded = Load(name);
  if (loaded.parseError) return loaded.parseError;
  entry = &loaded.object;
  return std::nullopt;
}

namespace {
// Needs at least one error. Three errors give the first one followed by "(and 2 more errors)".
std::string Summary(const std::string& name, const std::vector<std::string>& errors) {
  std::string out = "template '" + name + "' cannot be built: " + errors.front();
  if (errors.size() > 1) out += " (and " + std::to_string(errors.size() - 1) + " more errors)";
  return out;
}
}  // namespace

Error TemplateLibrary::Check(const std::string& name) {
  // Going on would lead to Build, which refuses a name already on building_, and a template with a
  // field naming itself could never be built.
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) return std::nullopt;
  const Json* object = nullptr;
  if (auto error = Find(name, object)) return error;
  Entry& entry = entries_[name];
  if (!entry.checked) {
    std::vector<std::string> errors;
    DiscardOffScene(Build(name, errors));
    // Build records the outcome, except when it could not try (no engine to build under).
    if (!entry.checked) return Summary(name, errors);
  }
  return *entry.checked;
}

std::unique_ptr<GameObject> TemplateLibrary::Build(const std::string& name,
                                                   std::vector<std::string>& errors) {
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
    // With A building B and B nesting A, building_ holds A and B, and the message shows "A -> B ->
    // A".
    std::string chain;
    for (auto& n : building_) chain += n + " -> ";
    errors.push_back("template '" + name + "' includes itself (" + chain + name + ")");
    return nullptr;
  }
  const Json* object = nullptr;
  if (auto error = Find(name, object)) {
    errors.push_back(*error);
    return nullptr;
  }

  // The resolver captures rootObject by reference because the builder is made before the root
  // exists; the placing callback below fills it in.
  std::unique_ptr<GameObject> root;
  GameObject* rootObject = nullptr;
  ObjectBuilder builder(FileOf(name), *this, [&rootObject](const std::string& path) -> GameObject* {
    if (!rootObject) return nullptr;
    return path == "." ? rootObject : rootObject->Find(path);
  });
  // The name stays on the stack through Finish, so that a nested Build or Check made by either
  // step finds it there.
  building_.push_back(name);
  builder.Build(
      *object,
      [this, &root, &rootObject](std::unique_ptr<GameObject> made) {
        made->JoinWorld(world_);
        root = std::move(made);
        rootObject = root.get();
        return rootObject;
      },
      "", "object");
  builder.Finish();
  building_.pop_back();

  std::vector<std::string> found = builder.TakeErrors();
  Entry& entry = entries_[name];
  if (!found.empty()) {
    DiscardOffScene(std::move(root));
    // The first outcome is kept for Check, while the caller gets the full list of errors from each
    // failed build.
    if (!entry.checked) entry.checked = Summary(name, found);
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
  }
  // `checked` is an optional inside an optional: unset means not tried, set but empty means the
  // template builds. Assigning std::nullopt would leave the outer one unset, hence emplace.
  if (!entry.checked) entry.checked.emplace(std::nullopt);
  return root;
}

}  // namespace gw
