#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/FieldContext.h"

namespace gw {

class GameObject;
class World;

// Object templates under <assetDir>/templates: one file per template, <Name>.json, holding one
// root object entry under the key "object" (the object format of scene files, see SceneLoader.h).
// References inside a template are relative to its root, so a template is self-contained:
//   "."           the template's root object;
//   "Body/Head"   a path below the root, without the root's own name (`NAME#k` as in scenes).
// A template may name other templates, in fields of type TemplateRef or as nested object entries
// ("template": "Other"); nesting a template inside itself, directly or through others, is refused.
//
// Each file is parsed once and kept; so is the outcome of checking that a template builds.
class TemplateLibrary {
 public:
  // Copies are made for `world`: their fields may need its services.
  TemplateLibrary(World& world, std::string assetDir);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  const std::string& assetDir() const { return assetDir_; }
  World& world() const { return world_; }
  std::string FileOf(const std::string& name) const;

  // The template's root object entry, parsed once. The error names the file.
  Error Find(const std::string& name, const Json*& entry);
  // Whether the template exists, parses and builds; one line of text otherwise. A template that is
  // being built right now counts as sound: a field may name the template it belongs to.
  Error Check(const std::string& name);
  // A fresh hierarchy of the template, off-scene and not live: hand it to World::Adopt to make it
  // part of a scene. It belongs to the library's world already, so its components update in
  // creation order once live. On failure: null, and every
  // error (naming the template's file, the object path and the field) appended to `errors`.
  std::unique_ptr<GameObject> Build(const std::string& name, std::vector<std::string>& errors);
  // Forgets what was parsed and checked (the files changed).
  void Clear();

 private:
  struct Entry {
    Json object;
    Error parseError;
    std::optional<Error> checked;  // set once the template was built or found broken
  };

  Entry& Load(const std::string& name);

  World& world_;
  std::string assetDir_;
  std::map<std::string, Entry> entries_;
  std::vector<std::string> building_;  // templates being built, outermost first
};

}  // namespace gw
