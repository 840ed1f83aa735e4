#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/FrameCallback.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace gw {

class Component;
class Transform;
class Scene;
class World;

// A scene object: a name, tag and layer, an activity flag, a transform, components and children.
// Its parent owns it; a scene owns its root objects. Create objects through the world
// (Instantiate, World::CreateObject) so that they receive their lifecycle calls.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date on every activation and parent change, so that the frame's passes read a flag
  // instead of walking the parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation as a designer would set it: children follow their parent's activity.
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A direct child by name, or a `/`-separated path of names below this object.
  GameObject* Find(std::string_view path) const;
  GameObject* ChildAt(size_t index) const;
  size_t ChildCount() const { return children_.size(); }
  // Moves this object under `newParent` (or to the scene root when null), keeping its local
  // transform.
  void SetParent(GameObject* newParent);

  Scene* scene() const;
  // The world the object lives in; every object placed in a scene of a world has one. An object
  // built apart (a template being read) has none until it is placed.
  World& world() const;
  World* worldIfAny() const { return world_; }
  bool hasWorld() const { return world_ != nullptr; }
  // Bookkeeping for the world and the loader: makes this hierarchy part of `world`, listing the
  // components of every object that had no world yet, in pre-order.
  void JoinWorld(World& world);
  // Hangs a newly built object under this one (live at once when this one is).
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Path from its scene root, `/`-separated; `NAME#k` where siblings share a name.
  std::string Path() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Attaches an already built component (the loader builds them by type name).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  Component* GetComponentByName(std::string_view typeName) const;
  // The component on this object or on its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  bool markedForDestroy() const { return markedForDestroy_; }

  // Whether some component here may handle the trigger report: never false while one does (it
  // may say true for a component that has since gone). The trigger step asks it of both sides
  // of every pair on every step; most pairs have no listener, and a flag answers for less than
  // a look at each component.
  bool MayHearTrigger(TriggerCallback report) const { return triggerListeners_ & (1u << report); }

 private:
  friend class Component;
  friend class Scene;
  friend class World;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  // Recomputes the cached activity of this object and its subtree after its own flag or its
  // parent changed.
  void RefreshActiveInHierarchy();
  void RefreshComponentsLive();
  // Every change of parent goes through here: a new parent moves the object in the world as
  // surely as a write of its local pose, and its transform says so.
  void LinkParent(GameObject* newParent);
  // Takes the trigger reports of the components as they are now (after a removal, or once they
  // know their types' reports).
  void RefreshTriggerListeners();

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool markedForDestroy_ = false;
  bool materialized_ = false;     // lifecycle calls flow once the object is part of a live scene
  uint8_t triggerListeners_ = 0;  // TriggerCallback bits of its components, joined
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on root objects
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace gw
