/*
 * Turns JSON object entries into a hierarchy of objects with components, collecting errors instead
 * of stopping at the first. Build picks BuildPlain or BuildCopy, both of which place the object,
 * apply its settings, add components and then call Build again for the children through
 * AddChildren. All field and transform reading shares `ctx_`, which queues references as it goes.
 * The caller must therefore call Finish after the last Build, and read the errors only after that,
 * since unresolved paths show up there.
 */
#include "engine/data/ObjectBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/JsonExcerpt.h"
#include "engine/data/TemplateLibrary.h"

namespace gw {
namespace {

// Deep enough for any designed hierarchy; a runaway file must not exhaust the stack.
constexpr int kMaxDepth = 128;
// Layers are numbered 0..31: a layer mask has one bit per layer.
constexpr int64_t kMaxLayer = 31;

// Keys outside these lists are reported, so a misspelt key does not pass silently. A template copy
// accepts two more than a plain object: "template" and "fields".
constexpr std::array<std::string_view, 7> kObjectKeys{
    "name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::array<std::string_view, 9> kCopyKeys{
    "template", "name", "tag", "layer", "active", "transform", "fields", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "fields"};
constexpr std::array<std::string_view, 3> kTransformKeys{"position", "rotation", "scale"};

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so it
// reaches the caller's type check and is reported. The pointer refers into `object` and lives no
// longer than it.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// JoinPath("Root", "Lamp") gives "Root/Lamp"; with an empty parent the result is just "Lamp".
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

template <size_t N>
bool Allowed(const std::array<std::string_view, N>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string fileLabel, TemplateLibrary& templates, FindPath findPath)
    : label_(std::move(fileLabel)), templates_(templates), findPath_(std::move(findPath)) {
  // References are queued during the build. `findPath` is left unset here and supplied by Finish.
  // Queued fix-ups point back at `ctx_`, so the builder must not be moved or copied between Build
  // and Finish.
  ctx_.refStyle = RefStyle::Path;
  ctx_.deferring = true;
  ctx_.templates = &templates_;
  ctx_.world = &templates_.world();
}

void ObjectBuilder::Fail(const std::string& where, const std::string& message) {
  errors_.push_back(label_ + ": " + where + ": " + message);
}

GameObject* ObjectBuilder::Build(const Json& entry, const Place& place,
                                 const std::string& parentPath, const std::string& slot) {
  if (!entry.is_object()) {
    Fail(JoinPath(parentPath, slot), "an object entry is a JSON object, got " + Excerpt(entry));
    return nullptr;
  }
  // Until the object exists there is no real path, so errors use the name when it is a text and
  // the slot otherwise, for example "Root/children[2]".
  std::string where = JoinPath(parentPath, slot);
  if (const Json* name = Member(entry, "name"); name && name->is_string())
    where = JoinPath(parentPath, name->get<std::string>());
  // `depth_` counts the entries already open around this one. Starting from 0, 128 nested entries
  // are accepted and the 129th is refused along with everything below it.
  if (depth_ >= kMaxDepth) {
    Fail(where, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  ++depth_;
  GameObject* built =
      entry.contains("template") ? BuildCopy(entry, place, where) : BuildPlain(entry, place, where);
  // Matches the increment above, so siblings start from the same depth; both builders return here
  // even when they fail.
  --depth_;
  return built;
}

namespace {
// Shared by plain objects and template copies, so both follow the same naming rule.
Error CheckName(const Json& name) {
  if (!name.is_string()) return "\"name\" must be a text, got " + Excerpt(name);
  const std::string& text = name.get_ref<const std::string&>();
  if (text.empty()) return std::string("\"name\" must not be empty");
  // A slash would make the object unreachable by path.
  if (text.find('/') != std::string::npos) return "\"name\" must not contain '/': " + Excerpt(name);
  return std::nullopt;
}
}  // namespace

// A missing or bad name is the one problem that gives up the object, and with it its children.
// Everything after the object is placed only records errors and carries on.
GameObject* ObjectBuilder::BuildPlain(const Json& entry, const Place& place,
                                      const std::string& where) {
  const Json* name = Member(entry, "name");
  if (!name) {
    Fail(where, "an object needs a \"name\"");
    return nullptr;
  }
  if (auto error = CheckName(*name)) {
    Fail(where, *error);
    return nullptr;
  }
  GameObject* object = place(std::make_unique<GameObject>(name->get<std::string>()));
  // Taken after placing, so that it includes the parents; all later messages about this object use
  // it.
  std::string path = object->Path();
  for (auto& [key, value] : entry.items())
    if (!Allowed(kObjectKeys, key))
      Fail(path, "unknown key \"" + key + "\"" +
                     (key == "fields" ? " (\"fields\" overrides belong to template copies)" : ""));
  ApplySettings(entry, *object, path);
  if (const Json* list = Member(entry, "components")) AddComponents(*list, *object, path);
  if (const Json* list = Member(entry, "children")) AddChildren(*list, *object, path);
  return object;
}

GameObject* ObjectBuilder::BuildCopy(const Json& entry, const Place& place,
                                     const std::string& where) {
  const Json& templateName = entry["template"];
  if (!templateName.is_string()) {
    Fail(where, "\"template\" must be a template name, got " + Excerpt(templateName));
    return nullptr;
  }
  const std::string& name = templateName.get_ref<const std::string&>();
  const Json* newName = Member(entry, "name");
  if (newName)
    if (auto error = CheckName(*newName)) {
      Fail(where, *error);
      return nullptr;
    }
  // The template's own errors go into a separate list, so that each can be prefixed with the place
  // in this file that asked for the copy.
  std::vector<std::string> inner;
  std::unique_ptr<GameObject> root = templates_.Build(name, inner);
  if (!root) {
    for (auto& error : inner) Fail(where, error);
    return nullptr;
  }
  // Renamed before it is placed, so that the path read below already has the new name. Without a
  // "name" the copy keeps the template's.
  if (newName) root->name = newName->get<std::string>();
  GameObject* object = place(std::move(root));
  std::string path = object->Path();
  for (auto& [key, value] : entry.items())
    if (!Allowed(kCopyKeys, key)) Fail(path, "unknown key \"" + key + "\" in a template copy");
  // Runs on the finished template copy, so the entry's settings replace the template's, and
  // settings it leaves out stay as the template had them.
  ApplySettings(entry, *object, path);
  // Overrides come before the entry's own components, so they can only match components that the
  // template brought along.
  if (const Json* overrides = Member(entry, "fields"))
    ApplyOverrides(*overrides, *object, path, name);
  if (const Json* list = Member(entry, "components")) AddComponents(*list, *object, path);
  if (const Json* list = Member(entry, "children")) AddChildren(*list, *object, path);
  return object;
}

// Each setting stands alone: an absent key leaves the current value, and a value of the wrong kind
// is recorded and also leaves it.
void ObjectBuilder::ApplySettings(const Json& entry, GameObject& object, const std::string& path) {
  if (const Json* tag = Member(entry, "tag")) {
    if (tag->is_string())
      object.tag = tag->get<std::string>();
    else
      Fail(path, "\"tag\" must be a text, got " + Excerpt(*tag));
  }
  if (const Json* layer = Member(entry, "layer")) {
    // The range is tested as a 64-bit number before narrowing to int, so a huge value cannot wrap
    // into range: 4294967296 is refused instead of turning into 0. A number written as 5.0 is not
    // an integer here and is refused too.
    if (layer->is_number_integer() && layer->get<int64_t>() >= 0 &&
        layer->get<int64_t>() <= kMaxLayer)
      object.layer = layer->get<int>();
    else
      Fail(path, "\"layer\" must be an integer from 0 to 31, got " + Excerpt(*layer));
  }
  if (const Json* active = Member(entry, "active")) {
    // Not live yet: this only sets the flag; the engine wakes what is active when the scene goes
    // live.
    if (active->is_boolean())
      object.SetActive(active->get<bool>());
    else
      Fail(path, "\"active\" must be a bool, got " + Excerpt(*active));
  }
  if (const Json* transform = Member(entry, "transform")) ReadTransform(*transform, object, path);
}

void ObjectBuilder::ReadTransform(const Json& value, GameObject& object, const std::string& path) {
  if (!value.is_object()) {
    Fail(path,
         "\"transform\" must be an object with \"position\", \"rotation\" and \"scale\", got " +
             Excerpt(value));
    return;
  }
  for (auto& [key, v] : value.items())
    if (!Allowed(kTransformKeys, key)) Fail(path, "unknown key \"" + key + "\" in \"transform\"");
  Transform& t = object.transform();
  // The scopes build the location piece by piece, giving for example "file: Root/Lamp:
  // transform.position". Errors made from it already carry the file and path, so they go straight
  // into `errors_`; Fail would add both again.
  ReadContext::Scope scope(ctx_, label_ + ": " + path + ": transform");
  auto read = [&](const char* key, auto& target) {
    const Json* member = Member(value, key);
    if (!member) return;
    ReadContext::Scope field(ctx_, std::string(".") + key);
    if (auto error = Codec<std::decay_t<decltype(target)>>::Read(*member, target, ctx_))
      errors_.push_back(*error);
  };
  // Read into copies, so that a key left out keeps the value the object has.
  Vector3 position = t.localPosition();
  Quaternion rotation = t.localRotation();
  Vector3 scale = t.localScale();
  read("position", position);
  read("rotation", rotation);
  read("scale", scale);
  // The three parts are written back together after all of them have been read.
  t.SetLocalPose(position, rotation, scale);
}

void ObjectBuilder::AddComponents(const Json& list, GameObject& object, const std::string& path) {
  if (!list.is_array()) {
    Fail(path, "\"components\" must be a list, got " + Excerpt(list));
    return;
  }
  // Components are attached in list order, and a bad entry does not keep the following ones from
  // being added.
  for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], object, path, i);
}

void ObjectBuilder::AddComponent(const Json& entry, GameObject& object, const std::string& path,
                                 size_t index) {
  // Messages use the index until the type is known, then switch to the type name.
  std::string slot = path + ": components[" + std::to_string(index) + "]";
  if (!entry.is_object()) {
    Fail(slot, "a component entry is a JSON object, got " + Excerpt(entry));
    return;
  }
  const Json* typeValue = Member(entry, "type");
  if (!typeValue || !typeValue->is_string()) {
    Fail(slot, "a component needs a \"type\" text");
    return;
  }
  const std::string& type = typeValue->get_ref<const std::string&>();
  std::string where = path + ": " + type;
  for (auto& [key, value] : entry.items())
    if (!Allowed(kComponentKeys, key)) Fail(where, "unknown key \"" + key + "\"");
  // Every object already has its transform, so one listed as a component is refused before the
  // registry is asked.
  if (type == Transform::kTypeName) {
    Fail(path, "the transform is set by the object's \"transform\", not as a component");
    return;
  }
  std::unique_ptr<Component> created = ComponentRegistry::Instance().Create(type);
  if (!created) {
    Fail(path, "unknown component type '" + type + "'");
    return;
  }
  // The object takes ownership; the returned pointer is used to set the flag and fields on the
  // attached component.
  Component* component = object.Attach(std::move(created));
  if (const Json* enabled = Member(entry, "enabled")) {
    if (enabled->is_boolean())
      component->SetEnabled(enabled->get<bool>());
    else
      Fail(where, "\"enabled\" must be a bool, got " + Excerpt(*enabled));
  }
  if (const Json* fields = Member(entry, "fields")) SetFields(*fields, *component, path, type);
}

void ObjectBuilder::AddChildren(const Json& list, GameObject& object, const std::string& path) {
  if (!list.is_array()) {
    Fail(path, "\"children\" must be a list, got " + Excerpt(list));
    return;
  }
  GameObject* parent = &object;
  // The parent is off-scene, so adding a child only links it; nothing goes live.
  Place under = [parent](std::unique_ptr<GameObject> child) {
    return parent->AddChild(std::move(child));
  };
  // The result of Build is ignored on purpose: a child that could not be made has already recorded
  // its error, and the next one is still tried.
  for (size_t i = 0; i < list.size(); ++i)
    Build(list[i], under, path, "children[" + std::to_string(i) + "]");
}

void ObjectBuilder::ApplyOverrides(const Json& overrides, GameObject& object,
                                   const std::string& path, const std::string& templateName) {
  if (!overrides.is_object()) {
    Fail(path, "\"fields\" of a template copy maps component types to field values, got " +
                   Excerpt(overrides));
    return;
  }
  // The JSON library keeps object members sorted by key, so overrides are applied in alphabetical
  // order of type name, not in file order.
  for (auto& [type, fields] : overrides.items()) {
    Component* component = object.GetComponentByName(type);
    if (!component) {
      Fail(path, "template '" + templateName + "' has no component " + type + " on its root");
      // A type that is not on the root is reported and skipped; the other overrides still apply.
      continue;
    }
    SetFields(fields, *component, path, type);
  }
}

void ObjectBuilder::SetFields(const Json& fields, Component& component, const std::string& path,
                              const std::string& type) {
  if (!fields.is_object()) {
    Fail(path + ": " + type,
         "\"fields\" must be an object of field values, got " + Excerpt(fields));
    return;
  }
  ReadContext::Scope scope(ctx_, label_ + ": " + path + ": " + type);
  // A failing field does not stop the others. A well-formed reference gives no error here, because
  // its lookup is only queued; a path that leads nowhere is reported by Finish. Fields are set in
  // key order, not file order.
  for (auto& [key, value] : fields.items())
    if (auto error = SetField(component, key, value, ctx_)) errors_.push_back(*error);
}

// Installs the path lookup just before the queued references need it. Their errors follow those of
// the build and already include the location saved when each reference was read. A second call
// with nothing new queued adds no errors.
void ObjectBuilder::Finish() {
  ctx_.findPath = findPath_;
  for (auto& error : ctx_.RunDeferred()) errors_.push_back(std::move(error));
}

// The teardown needs the objects to exist still, so the world is told first and the memory is
// released last. A null root is accepted and does nothing.
void DiscardOffScene(std::unique_ptr<GameObject> root) {
  if (!root) return;
  // The world lists every component at creation; its own teardown takes them off that list.
  if (World* world = root->worldIfAny()) world->DestroyImmediate(root.get());
  root.reset();
}

// With 23 errors and a `max` of 20, the result is 20 messages followed by "(and 3 more errors)".
// No errors give an empty text.
std::string JoinErrors(const std::vector<std::string>& errors, size_t max) {
  std::string out;
  for (size_t i = 0; i < errors.size() && i < max; ++i) {
    if (i > 0) out += '\n';
    out += errors[i];
  }
  if (errors.size() > max) out += "\n(and " + std::to_string(errors.size() - max) + " more errors)";
  return out;
}

}  // namespace gw
