#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace gw {

class World;

// A set of root objects with a name and a build index. The world owns the active scene and a
// second one that holds the objects kept across loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex, World* world = nullptr)
      : name_(std::move(name)), buildIndex_(buildIndex), world_(world) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // A deque, so that leaving a scene (which removes the roots from the front, in order) costs
  // the same per root however many there are.
  using RootList = std::deque<std::unique_ptr<GameObject>>;
  const RootList& roots() const { return roots_; }
  // Takes ownership of a root object; a live scene materializes it (Awake, OnEnable).
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> DetachRoot(GameObject* object);

  // Resolves a `/`-separated path from the scene root; `NAME#k` picks the k-th sibling of that
  // name (from 0).
  GameObject* FindPath(std::string_view path) const;
  // Every object of the scene in pre-order (parents before children, file order).
  std::vector<GameObject*> AllObjects() const;

  bool live() const { return live_; }
  // The world its objects live in (none for a scene built apart from every world).
  World* world() const { return world_; }

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  World* world_;
  bool live_ = false;
  RootList roots_;
};

// Resolves one path segment (`NAME` or `NAME#k`) among siblings.
GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& siblings,
                      std::string_view segment);
GameObject* FindAmong(const Scene::RootList& roots, std::string_view segment);

}  // namespace gw
