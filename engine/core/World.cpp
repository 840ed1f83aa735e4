#include "engine/core/World.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gw {
namespace {

// Pre-order walk over a hierarchy; the callback may not restructure it.
template <class Fn>
void Walk(GameObject* object, Fn&& fn) {
  fn(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) Walk(object->ChildAt(i), fn);
}

std::vector<Component*> SnapshotComponents(GameObject* object) {
  std::vector<Component*> out;
  for (auto& c : object->components()) out.push_back(c.get());
  return out;
}

}  // namespace

void World::Activate(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->owner_->world().QueueStart(c);
    c->Awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void World::Deactivate(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

World::World(uint64_t seed)
    : random_(seed),
      routines_(clock_),
      activeScene_(std::make_unique<Scene>("", -1, this)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1, this)) {
  activeScene_->live_ = true;
  persistentScene_->live_ = true;
}

World::~World() {
  DestroyAllScenes();
  delayedCalls_.clear();
  runningCalls_.clear();
  components_.clear();
  pendingStarts_.clear();
  for (auto& list : callbackLists_) list.clear();
  owned_.clear();
}

void World::DestroyAllScenes() {
  if (!activeScene_) return;
  DestroyScene(*activeScene_);
  DestroyScene(*persistentScene_);
  activeScene_.reset();
  persistentScene_.reset();
}

void World::Step(int64_t unscaledNs) {
  clock_.Advance(unscaledNs);
  CompletePendingLoad();
  RunStarts();
  RunFixedSteps();
  RunUpdates();
  routines_.ResumeDue();
  RunDelayedCalls();
  RunLateUpdates();
  DestroyMarked();
  AtFrameEnd();
  queue_.Drain();
}

void World::StepFrames(int frames, int64_t unscaledNs) {
  for (int i = 0; i < frames; ++i) Step(unscaledNs);
}

int World::RegisterScene(const std::string& name, SceneBuilder builder) {
  sceneEntries_.push_back({name, std::move(builder)});
  return static_cast<int>(sceneEntries_.size()) - 1;
}

int World::SceneIndexOf(const std::string& name) const {
  for (size_t i = 0; i < sceneEntries_.size(); ++i)
    if (sceneEntries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& World::SceneNameAt(int index) const {
  static const std::string kNone;
  if (index < 0 || static_cast<size_t>(index) >= sceneEntries_.size()) return kNone;
  return sceneEntries_[static_cast<size_t>(index)].name;
}

bool World::LoadScene(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  pendingLoad_ = index;
  return true;
}

bool World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= sceneEntries_.size()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list");
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

GameObject* World::FindPath(std::string_view path) const {
  if (GameObject* found = activeScene_->FindPath(path)) return found;
  return persistentScene_->FindPath(path);
}

void World::CompletePendingLoad() {
  if (!pendingLoad_) return;
  int index = *pendingLoad_;
  pendingLoad_.reset();
  const SceneEntry& entry = sceneEntries_[static_cast<size_t>(index)];
  auto next = std::make_unique<Scene>(entry.name, index, this);
  const LoadProgress* progress = findService<LoadProgress>();
  if (progress) progress->Report(0);
  Error error = entry.builder(*next);
  if (progress) progress->Report(1);
  if (error) {
    // The player stays where they are rather than landing in a half-built scene.
    Log::Error("Loading scene '" + entry.name + "' failed: " + *error);
    DestroyScene(*next);
    return;
  }
  DestroyScene(*activeScene_);
  activeScene_.reset();
  CompactComponents();
  activeScene_ = std::move(next);
  activeScene_->live_ = true;
  // Every active object wakes before any of them starts; the roots go in file order.
  std::vector<GameObject*> roots;
  for (auto& r : activeScene_->roots()) roots.push_back(r.get());
  for (GameObject* r : roots) MaterializeTree(r);
}

void World::RegisterComponent(Component* component) {
  component->sequence_ = nextSequence_++;
  DeclaredFrameCallbacks declared = component->FrameCallbacks();
  // A subclass that does not declare itself may override what its base left alone.
  bool ownDeclaration = declared.type && *declared.type == typeid(*component);
  component->triggerCallbacks_ = ownDeclaration ? declared.triggerMask : kAllTriggerCallbacks;
  // A transform takes none of the frame's callbacks: leaving it out of the list halves the
  // passes over plain objects.
  if (typeid(*component) == typeid(Transform)) return;
  component->callbacks_ = ownDeclaration ? declared.mask : kAllFrameCallbacks;
  component->listed_ = true;
  component->slot_ = static_cast<uint32_t>(components_.size());
  components_.push_back(component);
}

void World::QueueStart(Component* c) {
  if (!c->listed_ || c->started_ || c->pendingStart_ || !c->awoken_ || !c->live_) return;
  c->pendingStart_ = true;
  c->startSlot_ = static_cast<uint32_t>(pendingStarts_.size());
  pendingStarts_.push_back(c);
}

void World::UnregisterComponent(Component* component) {
  Forget(component);
}

void World::Forget(Component* component) {
  auto clear = [component](std::vector<Component*>& list, uint32_t slot) {
    if (slot >= list.size() || list[slot] != component) return false;
    list[slot] = nullptr;
    return true;
  };
  if (clear(components_, component->slot_)) ++forgotten_;
  if (clear(pendingStarts_, component->startSlot_)) component->pendingStart_ = false;
  for (int k = 0; k < kFrameCallbackCount; ++k)
    if (clear(callbackLists_[k], component->callbackSlots_[k])) ++callbacksForgotten_[k];
}

namespace {
// The passes skip the nulls and keep their order, so a list is compacted only once they make up
// a quarter of it: a frame that frees one effect does not walk every component.
bool WorthCompacting(size_t nulls, size_t size) {
  return nulls > 0 && nulls * 4 >= size;
}
}  // namespace

void World::CompactComponents() {
  if (WorthCompacting(forgotten_, components_.size())) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i)
      components_[i]->slot_ = static_cast<uint32_t>(i);
    forgotten_ = 0;
  }
  for (int k = 0; k < kFrameCallbackCount; ++k)
    if (WorthCompacting(callbacksForgotten_[k], callbackLists_[k].size()))
      CompactCallbackList(k, callbackLists_[k].size());
}

void World::CompactCallbackList(int k, size_t sortedPrefix) {
  std::vector<Component*>& list = callbackLists_[k];
  // Taking the nulls out keeps the order; what was appended after the sorted prefix is in
  // creation order itself (the start pass runs in that order), so one merge puts it in place.
  auto prefixEnd = list.begin() + static_cast<std::ptrdiff_t>(sortedPrefix);
  size_t nullsInPrefix = static_cast<size_t>(std::count(list.begin(), prefixEnd, nullptr));
  std::erase(list, nullptr);
  if (callbacksUnsorted_[k])
    std::inplace_merge(
        list.begin(), list.begin() + static_cast<std::ptrdiff_t>(sortedPrefix - nullsInPrefix),
        list.end(),
        [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
  for (size_t i = 0; i < list.size(); ++i) list[i]->callbackSlots_[k] = static_cast<uint32_t>(i);
  callbacksForgotten_[k] = 0;
  callbacksUnsorted_[k] = false;
}

void World::ListCallbacks(Component* c) {
  for (int k = 0; k < kFrameCallbackCount; ++k) {
    if (!(c->callbacks_ & (1u << k))) continue;
    std::vector<Component*>& list = callbackLists_[k];
    // Starts run in creation order, so a new one nearly always goes last; one that started
    // later than a newer component is merged into place before the passes.
    if (c->sequence_ < newestListed_[k])
      callbacksUnsorted_[k] = true;
    else
      newestListed_[k] = c->sequence_;
    c->callbackSlots_[k] = static_cast<uint32_t>(list.size());
    list.push_back(c);
  }
}

std::unique_ptr<GameObject> World::NewOffSceneObject(const std::string& name) {
  auto object = std::make_unique<GameObject>(name);
  object->JoinWorld(*this);
  return object;
}

void World::MaterializeTree(GameObject* root) {
  root->JoinWorld(*this);
  std::vector<GameObject*> objects;
  Walk(root, [&](GameObject* o) {
    o->materialized_ = true;
    objects.push_back(o);
  });
  for (GameObject* o : objects) o->RefreshComponentsLive();
  for (GameObject* o : objects) {
    Ref<GameObject> alive(o);
    if (!alive || !o->activeInHierarchy()) continue;
    for (Component* c : SnapshotComponents(o)) Activate(c);
  }
}

void World::OnHierarchyActivityChanged(GameObject* root, bool nowActive) {
  std::vector<GameObject*> objects;
  // Only the part of the subtree whose own flags allow it changes state.
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    if (o != root && !o->activeSelf()) return;
    objects.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) collect(o->ChildAt(i));
  };
  collect(root);
  for (GameObject* o : objects) {
    Ref<GameObject> alive(o);
    if (!alive) continue;
    for (Component* c : SnapshotComponents(o)) {
      if (nowActive) {
        Activate(c);
      } else {
        Deactivate(c);
        routines_.StopAllOf(c->Id());
      }
    }
  }
}

void World::OnComponentEnabledChanged(Component* component, bool nowEnabled) {
  if (!component->gameObject().materialized_) return;
  if (!component->gameObject().activeInHierarchy()) return;
  if (nowEnabled) {
    Activate(component);
  } else {
    Deactivate(component);
  }
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  return Adopt(std::make_unique<GameObject>(name), parent);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* raw = object.get();
  if (parent) {
    raw->LinkParent(parent);
    raw->RefreshActiveInHierarchy();
    parent->children_.push_back(std::move(object));
    if (parent->world_) raw->JoinWorld(*parent->world_);
    if (parent->materialized_) MaterializeTree(raw);
  } else {
    activeScene_->AddRoot(std::move(object));
  }
  return raw;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back(
        {Ref<GameObject>(object), clock_.nowNs() + Clock::ToNs(delaySeconds)});
    return;
  }
  if (object->markedForDestroy()) return;
  object->markedForDestroy_ = true;
  markedForDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Warning("A transform cannot be removed from its object");
    return;
  }
  Deactivate(component);
  if (component->awoken_) component->OnDestroy();
  component->destroyed_ = true;
  component->RefreshLive();
  routines_.StopAllOf(component->Id());
  CancelDelayedCalls(component);
  // The component itself is freed with the frame's other removals.
  componentsToFree_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyTree(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();  // only whole hierarchies survive loads
  if (object->scene() == persistentScene_.get()) return;
  Scene* from = object->scene();
  if (!from) return;
  auto owned = from->DetachRoot(object);
  owned->scene_ = persistentScene_.get();
  persistentScene_->roots_.push_back(std::move(owned));
}

void World::Invoke(std::function<void()> call, float seconds) {
  AddDelayedCall(nullptr, std::move(call), seconds);
}

void World::AddDelayedCall(const Component* owner, std::function<void()> call, float seconds) {
  delayedCalls_.push_back(DelayedCall{owner ? owner->Id() : ObjectId{}, owner != nullptr,
                                      clock_.nowNs() + Clock::ToNs(seconds), clock_.frameCount(),
                                      std::move(call)});
}

void World::CancelDelayedCalls(const Component* owner) {
  ObjectId id = owner->Id();
  auto cancel = [id](std::vector<DelayedCall>& calls) {
    for (auto& d : calls)
      if (d.hasOwner && d.owner == id) d.call = nullptr;
  };
  cancel(delayedCalls_);
  cancel(runningCalls_);
}

template <class Fn>
void World::ForEachLiveComponent(Fn&& fn) {
  // Snapshot by count: components added meanwhile take part from the next frame. The list is
  // read by index each time, as a callback may add to it (and so move it).
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->live_) fn(*c);
  }
}

template <class Fn>
void World::ForEachListed(FrameCallback which, Fn&& fn) {
  // Only the start pass adds to these lists and only the frame's end compacts them, so a pass
  // sees a fixed list; a component freed meanwhile leaves a null, one disabled reads not live.
  const std::vector<Component*>& list = callbackLists_[which];
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->live_) fn(*c);
  }
}

void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  // The same order and reach as one walk over all components in creation order that starts each
  // live one not started yet: one made ready by an earlier Start is started in this pass when it
  // comes later in creation order, one created during the pass waits for the next frame.
  auto bySequence = [](const Component* a, const Component* b) {
    return a->sequence_ < b->sequence_;
  };
  auto renumber = [this](size_t from) {
    for (size_t j = from; j < pendingStarts_.size(); ++j)
      if (Component* c = pendingStarts_[j]) c->startSlot_ = static_cast<uint32_t>(j);
  };
  size_t listedBefore[kFrameCallbackCount];
  for (int k = 0; k < kFrameCallbackCount; ++k) listedBefore[k] = callbackLists_[k].size();
  std::erase(pendingStarts_, nullptr);
  std::sort(pendingStarts_.begin(), pendingStarts_.end(), bySequence);
  renumber(0);
  const uint64_t createdBefore = nextSequence_;
  size_t end = pendingStarts_.size();  // [i, end): this pass; beyond: queued for the next frame
  size_t seen = end;                   // entries from here on were queued by the last Start
  for (size_t i = 0; i < end; ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    pendingStarts_[i] = nullptr;
    c->pendingStart_ = false;
    if (!c->live_ || !c->awoken_ || c->started_) continue;  // queued again once it is ready
    c->started_ = true;
    ListCallbacks(c);
    const uint64_t at = c->sequence_;
    c->Start();
    if (pendingStarts_.size() == seen) continue;
    // Made ready during this Start: the ones still ahead in creation order join this pass.
    std::vector<Component*> joining;
    size_t kept = seen;
    for (size_t j = seen; j < pendingStarts_.size(); ++j) {
      Component* n = pendingStarts_[j];
      if (!n) continue;
      if (n->sequence_ > at && n->sequence_ < createdBefore) {
        joining.push_back(n);
      } else {
        n->startSlot_ = static_cast<uint32_t>(kept);
        pendingStarts_[kept++] = n;
      }
    }
    pendingStarts_.resize(kept);
    seen = kept;
    if (joining.empty()) continue;
    std::sort(joining.begin(), joining.end(), bySequence);
    std::vector<Component*> rebuilt(pendingStarts_.begin(),
                                    pendingStarts_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    std::vector<Component*> ahead;
    for (size_t j = i + 1; j < end; ++j)
      if (pendingStarts_[j]) ahead.push_back(pendingStarts_[j]);
    std::merge(ahead.begin(), ahead.end(), joining.begin(), joining.end(),
               std::back_inserter(rebuilt), bySequence);
    size_t newEnd = rebuilt.size();
    rebuilt.insert(rebuilt.end(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(end),
                   pendingStarts_.end());
    pendingStarts_.swap(rebuilt);
    seen = pendingStarts_.size();
    end = newEnd;
    renumber(i + 1);
  }
  // What is left was queued during the pass for the next frame.
  pendingStarts_.erase(pendingStarts_.begin(),
                       pendingStarts_.begin() + static_cast<std::ptrdiff_t>(end));
  renumber(0);
  for (int k = 0; k < kFrameCallbackCount; ++k)
    if (callbacksUnsorted_[k]) CompactCallbackList(k, listedBefore[k]);
}

void World::RunFixedSteps() {
  fixedAccumulatorNs_ += clock_.deltaNs();
  while (fixedAccumulatorNs_ + Clock::kToleranceNs >= kFixedStepNs) {
    fixedAccumulatorNs_ -= kFixedStepNs;
    ForEachListed(kFixedUpdateCallback, [](Component& c) { c.FixedUpdate(); });
    AfterFixedUpdate();
  }
}

void World::RunUpdates() {
  ForEachListed(kUpdateCallback, [](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
  ForEachListed(kLateUpdateCallback, [](Component& c) { c.LateUpdate(); });
}

void World::RunDelayedCalls() {
  if (delayedCalls_.empty() && delayedDestroys_.empty()) return;
  // Only calls already queued and due fire now; the rest keep their order. The due ones stay
  // reachable by a cancel while they run, so that a call never outlives its component's
  // OnDestroy or CancelInvokes, even when both fall due in the same frame.
  // The ones that wait move up in place, so that a frame with calls pending allocates nothing.
  size_t waiting = 0;
  for (auto& d : delayedCalls_) {
    if (!d.call) continue;
    if (d.hasOwner && !Object::IsAlive(d.owner)) continue;
    if (clock_.frameCount() > d.afterFrame && clock_.nowNs() + Clock::kToleranceNs >= d.dueNs)
      runningCalls_.push_back(std::move(d));
    else if (&delayedCalls_[waiting++] != &d)
      delayedCalls_[waiting - 1] = std::move(d);
  }
  delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(waiting),
                      delayedCalls_.end());
  for (size_t i = 0; i < runningCalls_.size(); ++i) {
    DelayedCall& d = runningCalls_[i];
    if (!d.call || (d.hasOwner && !Object::IsAlive(d.owner))) continue;
    std::function<void()> call = std::move(d.call);
    d.call = nullptr;
    call();
  }
  runningCalls_.clear();
  // Delayed removals use the same clock.
  size_t pending = 0;
  for (auto& d : delayedDestroys_) {
    if (!d.object) continue;
    if (clock_.nowNs() + Clock::kToleranceNs >= d.dueNs)
      Destroy(d.object.Get());  // at once: adds nothing to this list
    else if (&delayedDestroys_[pending++] != &d)
      delayedDestroys_[pending - 1] = std::move(d);
  }
  delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(pending),
                         delayedDestroys_.end());
}

void World::DestroyMarked() {
  while (!markedForDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch = std::exchange(markedForDestroy_, {});
    for (auto& ref : batch)
      if (GameObject* o = ref.Get()) DestroyTree(o);
  }
  for (auto& ref : std::exchange(componentsToFree_, {})) {
    Component* c = ref.Get();
    if (!c) continue;
    Forget(c);
    GameObject& owner = c->gameObject();
    std::erase_if(owner.components_, [c](auto& owned) { return owned.get() == c; });
    owner.RefreshTriggerListeners();
  }
  CompactComponents();
}

void World::DestroyScene(Scene& scene) {
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots()) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* o = r.Get()) DestroyTree(o);
}

void World::DestroyTree(GameObject* object) {
  Ref<GameObject> alive(object);
  // Children go first so that a parent's OnDestroy still sees a consistent object of its own.
  std::vector<Ref<GameObject>> children;
  for (auto& c : object->children()) children.emplace_back(c.get());
  for (auto& child : children)
    if (GameObject* c = child.Get()) DestroyTree(c);
  if (!alive) return;
  for (Component* c : SnapshotComponents(object)) {
    if (c->destroyed_) continue;
    Deactivate(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    c->RefreshLive();
    routines_.StopAllOf(c->Id());
  }
  if (!alive) return;
  for (auto& c : object->components()) Forget(c.get());
  std::unique_ptr<GameObject> owned;
  if (object->parent()) {
    owned = object->parent()->DetachChild(object);
  } else if (Scene* scene = object->scene()) {
    owned = scene->DetachRoot(object);
  }
  // `owned` frees the object here; an object that belonged nowhere is left to its owner.
}

void World::NotifyFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace gw
