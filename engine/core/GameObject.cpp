/*
 * Keeps a tree of objects in which a parent owns its children, together with cached answers about
 * activity, world and trigger listeners. A move takes the object out of its old owner's list,
 * relinks it, refreshes its activity and then hands it to the new owner. Attach itself gives Awake
 * and OnEnable to a component added to a materialized, active object, while activity changes are
 * passed to the world, which needs the object to be materialized too.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  // First in the list, so the destructor, which pops from the back, destroys the transform after
  // the other components. world_ is still null, so no Awake runs here.
  transform_ = AddComponent<Transform>();
}

GameObject::~GameObject() {
  // Children first, then components in reverse order, so nothing outlives what it points at.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // A subtree whose flag stays put below an unchanged object stays put too.
  if (now == activeInHierarchy_) return;
  // Written before the recursion, because each child works out its own flag from this one.
  activeInHierarchy_ = now;
  RefreshComponentsLive();
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::RefreshComponentsLive() {
  for (auto& c : components_) c->RefreshLive();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Under an inactive parent the switch changes activeSelf_ but not the activity in the hierarchy,
  // so the world hears nothing.
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  if (materialized_ && parentActive)
    if (world_) world_->OnHierarchyActivityChanged(this, value);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    // For "a/b" the first round looks for "a" among the children and the second for "b" below it.
    // A trailing slash is harmless: "a/" leaves an empty path, which ends the loop at "a".
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    current = FindAmong(current->children_, segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // Still at this object means the path was empty, which counts as not found.
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

GameObject* GameObject::ChildAt(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Taken out before the erase, which would otherwise destroy the object along with its entry.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->LinkParent(nullptr);
  owned->RefreshActiveInHierarchy();
  return owned;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Sampled before detaching, since DetachChild refreshes the activity as if the object had no
  // parent.
  bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> self;
  // Also read while still attached: scene() climbs to the root, which a detached object can no
  // longer reach.
  Scene* oldScene = scene();
  if (parent_) {
    self = parent_->DetachChild(this);
  } else if (oldScene) {
    self = oldScene->DetachRoot(this);
  }
  if (!self) return;
  if (newParent) {
    self->LinkParent(newParent);
    self->RefreshActiveInHierarchy();
    if (newParent->world_) JoinWorld(*newParent->world_);
    newParent->children_.push_back(std::move(self));
  } else if (oldScene) {
    // The object had a parent here, so DetachChild has already unlinked it and refreshed its
    // activity as a root's.
    oldScene->roots_.push_back(std::move(self));
    scene_ = oldScene;
  }
  // Compares only the two ends of the move, so going from an active parent to an inactive one
  // gives a single report of false.
  bool nowActive = activeInHierarchy();
  if (materialized_ && wasActive != nowActive)
    if (world_) world_->OnHierarchyActivityChanged(this, nowActive);
}

void GameObject::LinkParent(GameObject* newParent) {
  parent_ = newParent;
  transform_->MarkChanged();
}

World& GameObject::world() const {
  assert(world_ && "an object reached for its world before it was placed in one");
  return *world_;
}

void GameObject::JoinWorld(World& world) {
  if (!world_) {
    world_ = &world;
    for (auto& c : components_) world.RegisterComponent(c.get());
    RefreshTriggerListeners();
  }
  // Visited even when this object already had a world, as a child hung on later may still lack
  // one.
  for (auto& child : children_) child->JoinWorld(world);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (world_) return world_->Adopt(std::move(child), this);
  GameObject* raw = child.get();
  raw->LinkParent(this);
  raw->RefreshActiveInHierarchy();
  children_.push_back(std::move(child));
  return raw;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* o = *it;
    std::string segment = o->name;
    // Counts same-named siblings in list order: three named Box become Box, Box#1 and Box#2.
    auto numberAmong = [&](const auto& siblings) {
      int k = 0, same = 0;
      for (auto& s : siblings) {
        if (s->name != o->name) continue;
        if (s.get() == o) k = same;
        ++same;
      }
      if (same > 1 && k > 0) segment += "#" + std::to_string(k);
    };
    if (o->parent_) {
      numberAmong(o->parent_->children_);
    } else if (o->scene_) {
      numberAmong(o->scene_->roots());
    }
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (world_) world_->RegisterComponent(raw);
  // Until it is registered a component stands for every report (see Component::HandlesTrigger).
  triggerListeners_ |= raw->triggerCallbacks_;
  if (world_) {
    raw->RefreshLive();
    if (materialized_ && activeInHierarchy()) {
      // Set before Awake runs, so code called from there already finds the component marked as
      // awoken.
      raw->awoken_ = true;
      world_->QueueStart(raw);
      raw->Awake();
      // Checked after Awake, which may have disabled or destroyed the component.
      if (raw->enabled_ && !raw->destroyed_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
      }
    }
  }
  return raw;
}

void GameObject::RefreshTriggerListeners() {
  // Starts from zero because joining bits can only add reports, never drop those of a removed
  // component.
  triggerListeners_ = 0;
  for (auto& c : components_) triggerListeners_ |= c->triggerCallbacks_;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && typeName == c->TypeName()) return c.get();
  return nullptr;
}

}  // namespace gw
