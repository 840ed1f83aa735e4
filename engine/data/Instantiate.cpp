/*
 * Makes copies of templates and of live objects and puts them into a world. A template copy is
 * built by the world's TemplateLibrary, while a live object goes through HierarchyCopier, which
 * works in two passes: structure first, then fields. Either way the copy is completed and given
 * its pose before World::Adopt takes it, so nothing half-made joins the scene. Failures are logged
 * where they happen and travel up as null.
 */
#include "engine/data/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TemplateLibrary.h"

namespace gw {
namespace {

constexpr const char* kCloneSuffix = " (Clone)";

// Sets the local transform that puts `copy` at a world pose once it hangs under `parent`.
void PlaceAt(GameObject& copy, Vector3 position, Quaternion rotation, GameObject* parent) {
  // A transform stores a local pose, so the world pose is converted through the parent. With an
  // unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) becomes the local
  // position (2, 0, 0). The local scale is left as copied.
  Transform& t = copy.transform();
  if (parent) {
    const Transform& p = parent->transform();
    t.SetLocalPositionAndRotation(p.InverseTransformPoint(position),
                                  (p.rotation().Inverse() * rotation).Normalized());
  } else {
    t.SetLocalPositionAndRotation(position, rotation.Normalized());
  }
}

std::unique_ptr<GameObject> BuildFromTemplate(World& world, const TemplateRef& original) {
  if (original.empty()) {
    Log::Error("Cannot copy a template: none is set");
    return nullptr;
  }
  std::vector<std::string> errors;
  TemplateLibrary* templates = world.findService<TemplateLibrary>();
  if (!templates) {
    Log::Error("Cannot copy template '" + original.name + "': this world has no templates");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy = templates->Build(original.name, errors);
  if (!copy) {
    Log::Error("Cannot copy template '" + original.name + "':\n" + JoinErrors(errors));
    return nullptr;
  }
  // Only the root gets the suffix; the children keep the names they were built with.
  copy->name += kCloneSuffix;
  return copy;
}

// Copies objects and components first, so that every reference inside the hierarchy has its copy
// to point to before any field is read.
class HierarchyCopier {
 public:
  // Id style makes references go through `idMap`. Deferring stays off, which works because
  // CopyFieldsAll runs only after the map is complete.
  explicit HierarchyCopier(World& world) : world_(world) {
    ctx_.refStyle = RefStyle::Id;
    ctx_.world = &world;
  }

  // First pass: creates the objects and components and fills `idMap` and `components_`, but reads
  // no declared fields. Must run before CopyFieldsAll.
  std::unique_ptr<GameObject> CopyStructure(const GameObject& from) {
    auto copy = world_.NewOffSceneObject(from.name);
    Fill(from, *copy);
    return copy;
  }

  // Second pass, over the pairs in the order Fill made them. An error in one component is recorded
  // and the rest are still copied, so a single log message can list every failure.
  void CopyFieldsAll() {
    for (auto& [from, to] : components_) {
      ReadContext::Scope scope(ctx_, from->gameObject().Path() + ": " + from->TypeName());
      if (auto error = CopyFields(*from, *to, ctx_)) errors_.push_back(*error);
    }
  }

  const std::vector<std::string>& errors() const { return errors_; }

 private:
  // The key is the original's id and the value its copy, which is what ResolveObject looks up when
  // a field refers to the original.
  void Map(const Object& from, Object& to) { ctx_.idMap[ReadContext::Key(from.Id())] = &to; }

  // Copies one object and then recurses into its children, so parents and their components are
  // recorded before those of their children.
  void Fill(const GameObject& from, GameObject& to) {
    to.tag = from.tag;
    to.layer = from.layer;
    to.SetActive(from.activeSelf());
    Transform& t = to.transform();
    const Transform& source = from.transform();
    t.SetLocalPose(source.localPosition(), source.localRotation(), source.localScale());
    Map(from, to);
    // The component loop below skips the transform, so it is mapped here; otherwise a reference to
    // an original transform would not be redirected to the copy.
    Map(from.transform(), t);
    for (auto& component : from.components()) {
      // The new object already has its own transform, whose pose was set above; creating another
      // from the registry would duplicate it.
      if (component.get() == &from.transform()) continue;
      std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(component->TypeName());
      if (!made) {
        errors_.push_back(from.Path() + ": component type '" + component->TypeName() +
                          "' is not registered, so it cannot be copied");
        // The walk goes on after an unregistered type, so that all such types in the hierarchy are
        // reported together. CopyObject then refuses the copy.
        continue;
      }
      Component* attached = to.Attach(std::move(made));
      attached->SetEnabled(component->enabled());
      Map(*component, *attached);
      components_.emplace_back(component.get(), attached);
    }
    for (auto& child : from.children()) {
      auto childCopy = std::make_unique<GameObject>(child->name);
      // The child is linked before it is filled; `placed` stays usable because the parent now owns
      // the object.
      GameObject* placed = to.AddChild(std::move(childCopy));
      Fill(*child, *placed);
    }
  }

  World& world_;
  ReadContext ctx_;
  std::vector<std::pair<Component*, Component*>> components_;
  std::vector<std::string> errors_;
};

std::unique_ptr<GameObject> CopyObject(GameObject& original) {
  World* world = original.worldIfAny();
  if (!world) {
    Log::Error("Cannot copy '" + original.Path() + "': it belongs to no world");
    return nullptr;
  }
  HierarchyCopier copier(*world);
  std::unique_ptr<GameObject> copy = copier.CopyStructure(original);
  // Fields are skipped when the structure is incomplete, since the copy is about to be discarded
  // anyway.
  if (copier.errors().empty()) copier.CopyFieldsAll();
  if (!copier.errors().empty()) {
    // The copied components are already known to the world, so the hierarchy goes through
    // DiscardOffScene instead of simply being dropped.
    DiscardOffScene(std::move(copy));
    Log::Error("Cannot copy '" + original.Path() + "':\n" + JoinErrors(copier.errors()));
    return nullptr;
  }
  copy->name += kCloneSuffix;
  return copy;
}

}  // namespace

GameObject* Instantiate(World& world, const TemplateRef& original, Vector3 position,
                        Quaternion rotation, GameObject* parent) {
  std::unique_ptr<GameObject> copy = BuildFromTemplate(world, original);
  if (!copy) return nullptr;
  PlaceAt(*copy, position, rotation, parent);
  // The pose is set before this call because adopting may wake the copy, and its Awake should
  // already see the final position.
  return world.Adopt(std::move(copy), parent);
}

GameObject* Instantiate(World& world, const TemplateRef& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = BuildFromTemplate(world, original);
  if (!copy) return nullptr;
  return world.Adopt(std::move(copy), parent);
}

GameObject* Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                        GameObject* parent) {
  std::unique_ptr<GameObject> copy = CopyObject(original);
  if (!copy) return nullptr;
  PlaceAt(*copy, position, rotation, parent);
  // A non-null copy means CopyObject found a world, so world() has one to return here.
  return original.world().Adopt(std::move(copy), parent);
}

GameObject* Instantiate(GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = CopyObject(original);
  if (!copy) return nullptr;
  return original.world().Adopt(std::move(copy), parent);
}

}  // namespace gw
