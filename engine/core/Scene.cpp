/*
 * Holds a scene's root objects and finds objects by path. A root added to a live scene is
 * materialized at once, while one added during building waits until the world makes the scene
 * live. Path lookup resolves the first segment among the roots here and passes the rest to
 * GameObject::Find.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <charconv>

#include "engine/core/World.h"

namespace gw {

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->LinkParent(nullptr);
  raw->RefreshActiveInHierarchy();
  raw->scene_ = this;
  if (world_) raw->JoinWorld(*world_);
  roots_.push_back(std::move(object));
  // Comes after the push, so that an Awake run from here can already find the object among the
  // roots.
  if (live_ && world_) world_->MaterializeTree(raw);
  return raw;
}

// Hands ownership to the caller without running any component callbacks; dropping the result frees
// the object. An object that is not a root here gives null.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

namespace {
template <class Siblings>
GameObject* FindAmongOf(const Siblings& siblings, std::string_view segment) {
  std::string_view name = segment;
  size_t k = 0;
  // The last '#' decides: "Crate#2" asks for the third "Crate", and "A#1#2" for the third object
  // named "A#1".
  if (size_t hash = segment.rfind('#'); hash != std::string_view::npos) {
    std::string_view digits = segment.substr(hash + 1);
    size_t parsed = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // `#k` only counts as an index when it is all digits (no sign) and fits; a name may contain
    // '#' itself.
    if (!digits.empty() && digits.front() >= '0' && digits.front() <= '9' && ec == std::errc() &&
        end == digits.data() + digits.size()) {
      name = segment.substr(0, hash);
      k = parsed;
    }
  }
  for (auto& s : siblings) {
    // Objects marked for destruction are skipped before counting, so an index can shift within the
    // frame in which a sibling is destroyed.
    if (s->markedForDestroy() || s->name != name) continue;
    if (k == 0) return s.get();
    --k;
  }
  // A whole segment with '#' may still be a literal name.
  if (name != segment)
    for (auto& s : siblings)
      if (!s->markedForDestroy() && s->name == segment) return s.get();
  return nullptr;
}
}  // namespace

GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& siblings,
                      std::string_view segment) {
  return FindAmongOf(siblings, segment);
}

GameObject* FindAmong(const Scene::RootList& roots, std::string_view segment) {
  return FindAmongOf(roots, segment);
}

GameObject* Scene::FindPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // For "A/B/C" this looks up "A" and leaves "B/C" to the root; without a slash, substr takes the
  // whole path. Only the first root that matches "A" is tried.
  GameObject* root = FindAmong(roots_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

namespace {
void Collect(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto& c : o->children()) Collect(c.get(), out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) Collect(r.get(), out);
  return out;
}

}  // namespace gw
