#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/FieldContext.h"

namespace gw {

class Component;
class GameObject;
class TemplateLibrary;

// Builds scene objects from the object entries of one file, a scene or a template (the format is
// described in SceneLoader.h). Objects and their components are created in file order, parents
// before children, in the world of the templates' library, so that they update in that order.
// References are collected and resolved by Finish, once every object of the file exists: they may
// point forward. Bad data never stops the build half-way through a value; each problem is recorded
// as "file: object/path: Component.field: what is wrong" and the build goes on with the rest.
class ObjectBuilder {
 public:
  // Takes a newly made object and puts it in its place (a scene root, under its parent, or the
  // root of a template) before its contents are built, so that errors can name its path.
  using Place = std::function<GameObject*(std::unique_ptr<GameObject>)>;
  using FindPath = std::function<GameObject*(const std::string&)>;

  ObjectBuilder(std::string fileLabel, TemplateLibrary& templates, FindPath findPath);

  // Builds one entry with its components and children. `parentPath` and `slot` ("objects[2]",
  // "children[0]") locate an entry too broken to make an object of; then the result is null.
  GameObject* Build(const Json& entry, const Place& place, const std::string& parentPath,
                    const std::string& slot);
  // Resolves the references read so far.
  void Finish();

  void Fail(const std::string& where, const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

 private:
  GameObject* BuildPlain(const Json& entry, const Place& place, const std::string& where);
  GameObject* BuildCopy(const Json& entry, const Place& place, const std::string& where);
  void ApplySettings(const Json& entry, GameObject& object, const std::string& path);
  void ReadTransform(const Json& value, GameObject& object, const std::string& path);
  void AddComponents(const Json& list, GameObject& object, const std::string& path);
  void AddComponent(const Json& entry, GameObject& object, const std::string& path, size_t index);
  void AddChildren(const Json& list, GameObject& object, const std::string& path);
  void ApplyOverrides(const Json& overrides, GameObject& object, const std::string& path,
                      const std::string& templateName);
  void SetFields(const Json& fields, Component& component, const std::string& path,
                 const std::string& type);

  std::string label_;
  TemplateLibrary& templates_;
  FindPath findPath_;
  ReadContext ctx_;
  std::vector<std::string> errors_;
  int depth_ = 0;
};

// Frees a hierarchy that never went live: its components leave the engine's update list and get no
// lifecycle calls.
void DiscardOffScene(std::unique_ptr<GameObject> root);

// The first errors, one a line, with a count of those left out.
std::string JoinErrors(const std::vector<std::string>& errors, size_t max = 20);

}  // namespace gw
