/*
 * Drives the game one frame at a time and carries scene objects from waking to removal. Step fixes
 * the order of the phases, and its component passes go through ForEachLiveComponent over
 * components_, a list in creation order. Lifecycle keeps the flags that pair OnEnable with
 * OnDisable and hold Awake to one call. Hooks can add or remove objects while a pass runs, so
 * slots in components_ are nulled in place and the list is shrunk only between passes. Scene loads
 * and most removals are requests that a later phase carries out.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"

namespace gw {
namespace {
// Newest engine in the process. An engine remembers the one before it and puts it back when
// destroyed, so engines must be destroyed in reverse order of construction.
Engine* gCurrent = nullptr;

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

class Lifecycle {
 public:
  // Awake runs once, even on a disabled component; OnEnable also needs the enabled flag and an
  // active object. Flags are set before their hook, so a nested activation does not repeat it, and
  // the second test reads them afresh because Awake may have disabled or destroyed the component.
  static void Activate(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  // OnDisable goes only to a component whose OnEnable was delivered, so repeated calls report
  // once.
  static void Deactivate(Component* c) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  static void SetMaterialized(GameObject* o) { o->materialized_ = true; }
  static bool Materialized(GameObject* o) { return o->materialized_; }
  static void MarkDestroyed(Component* c) { c->destroyed_ = true; }
  static bool Destroyed(Component* c) { return c->destroyed_; }
  static bool Started(Component* c) { return c->started_; }
  static bool Awoken(Component* c) { return c->awoken_; }
  static void SetStarted(Component* c) { c->started_ = true; }
  static void SetMarked(GameObject* o) { o->markedForDestroy_ = true; }
  static void SetSequence(Component* c, uint64_t s) { c->sequence_ = s; }
};

// Relies on member order in the class: config_ is filled before its seed and asset directory are
// read, and clock_ exists before the scheduler receives it.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previousCurrent_(gCurrent),
      random_(config_.seed),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<AudioSystem>()),
      events_(std::make_unique<EventSystem>()),
      templates_(std::make_unique<TemplateLibrary>(config_.assetDir)),
      activeScene_(std::make_unique<Scene>("", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  gCurrent = this;
  activeScene_->live_ = true;
  persistentScene_->live_ = true;
}

Engine::~Engine() {
  // Scenes go first so that OnDestroy of every component still finds its engine services.
  DestroyScene(*activeScene_);
  DestroyScene(*persistentScene_);
  activeScene_.reset();
  persistentScene_.reset();
  delayedCalls_.clear();
  components_.clear();
  gCurrent = previousCurrent_;
}

Engine* Engine::Current() {
  return gCurrent;
}

// A load completes before RunStarts, so the new scene's components can wake and start in the same
// frame.
void Engine::Step(int64_t unscaledNs) {
  clock_.Advance(unscaledNs);
  CompletePendingLoad();
  RunStarts();
  RunFixedSteps();
  RunUpdates();
  routines_->ResumeDue();
  RunDelayedCalls();
  RunLateUpdates();
  DestroyMarked();
  input_->EndFrame();
  audio_->Advance(clock_.unscaledDeltaTime());
  queue_.Drain();
}

void Engine::StepFrames(int frames, int64_t unscaledNs) {
  for (int i = 0; i < frames; ++i) Step(unscaledNs);
}

int Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  sceneEntries_.push_back({name, std::move(builder)});
  return static_cast<int>(sceneEntries_.size()) - 1;
}

int Engine::SceneIndexOf(const std::string& name) const {
  for (size_t i = 0; i < sceneEntries_.size(); ++i)
    if (sceneEntries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::SceneNameAt(int index) const {
  static const std::string kNone;
  if (index < 0 || static_cast<size_t>(index) >= sceneEntries_.size()) return kNone;
  return sceneEntries_[static_cast<size_t>(index)].name;
}

bool Engine::LoadScene(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  // Only one request is kept: a later LoadScene replaces it until the load completes. True means
  // the name is known, not that the builder will succeed.
  pendingLoad_ = index;
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= sceneEntries_.size()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list");
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

GameObject* Engine::FindPath(std::string_view path) const {
  if (GameObject* found = activeScene_->FindPath(path)) return found;
  return persistentScene_->FindPath(path);
}

void Engine::CompletePendingLoad() {
  if (!pendingLoad_) return;
  int index = *pendingLoad_;
  // Cleared before the builder and the hooks run, so a LoadScene made by one of them is kept for
  // the next frame.
  pendingLoad_.reset();
  const SceneEntry& entry = sceneEntries_[static_cast<size_t>(index)];
  auto next = std::make_unique<Scene>(entry.name, index);
  if (auto error = entry.builder(*next)) {
    // The player stays where they are rather than landing in a half-built scene.
    Log::Error("Loading scene '" + entry.name + "' failed: " + *error);
    DestroyScene(*next);
    return;
  }
  // The old scene goes only once the new one is built, which is what lets a failed load leave it
  // untouched.
  DestroyScene(*activeScene_);
  activeScene_.reset();
  std::erase(components_, nullptr);
  activeScene_ = std::move(next);
  activeScene_->live_ = true;
  // Every active object wakes before any of them starts; the roots go in file order.
  std::vector<GameObject*> roots;
  for (auto& r : activeScene_->roots()) roots.push_back(r.get());
  for (GameObject* r : roots) MaterializeTree(r);
}

void Engine::RegisterComponent(Component* component) {
  Lifecycle::SetSequence(component, nextSequence_++);
  components_.push_back(component);
}

void Engine::UnregisterComponent(Component* component) {
  // Newest first: most components freed mid-run are recent copies.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it)
    if (*it == component) {
      *it = nullptr;
      return;
    }
}

// Marks the whole tree before waking any of it. If an Awake adds a child under an object further
// down the list, the child is missing from the list, but Adopt finds its parent marked and wakes
// it there. Inactive objects are marked and skipped; OnHierarchyActivityChanged wakes them later.
void Engine::MaterializeTree(GameObject* root) {
  std::vector<GameObject*> objects;
  Walk(root, [&](GameObject* o) {
    Lifecycle::SetMaterialized(o);
    objects.push_back(o);
  });
  for (GameObject* o : objects) {
    Ref<GameObject> alive(o);
    if (!alive || !o->activeInHierarchy()) continue;
    for (Component* c : SnapshotComponents(o)) Lifecycle::Activate(c);
  }
}

void Engine::OnHierarchyActivityChanged(GameObject* root, bool nowActive) {
  std::vector<GameObject*> objects;
  // Only the part of the subtree whose own flags allow it changes state.
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    // For example, switching on A above B, whose own flag is off, and C below B handles A alone: B
    // and C were inactive before and still are.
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
        Lifecycle::Activate(c);
      } else {
        Lifecycle::Deactivate(c);
        // Deactivating the object ends its routines, whereas disabling one component through
        // OnComponentEnabledChanged does not. Delayed calls stay queued in both cases.
        routines_->StopAllOf(c->Id());
      }
    }
  }
}

void Engine::OnComponentEnabledChanged(Component* component, bool nowEnabled) {
  if (!Lifecycle::Materialized(&component->gameObject())) return;
  if (!component->gameObject().activeInHierarchy()) return;
  if (nowEnabled) {
    Lifecycle::Activate(component);
  } else {
    Lifecycle::Deactivate(component);
  }
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
  return Adopt(std::make_unique<GameObject>(name), parent);
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
    if (Lifecycle::Materialized(parent)) MaterializeTree(raw);
  } else {
    activeScene_->AddRoot(std::move(object));
  }
  return raw;
}

// A positive delay stores a reference and a due time, and RunDelayedCalls later calls this again
// without delay. Otherwise the object is listed for DestroyMarked, the mark preventing a second
// entry.
void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back(
        {Ref<GameObject>(object), clock_.nowNs() + Clock::ToNs(delaySeconds)});
    return;
  }
  if (object->markedForDestroy()) return;
  Lifecycle::SetMarked(object);
  markedForDestroy_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || Lifecycle::Destroyed(component)) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Warning("A transform cannot be removed from its object");
    return;
  }
  // The hooks run at once, but the memory waits for DestroyMarked, since the component may be the
  // one making this call. One that never woke gets no OnDestroy.
  Lifecycle::Deactivate(component);
  if (Lifecycle::Awoken(component)) component->OnDestroy();
  Lifecycle::MarkDestroyed(component);
  routines_->StopAllOf(component->Id());
  CancelDelayedCalls(component);
  // The component itself is freed with the frame's other removals.
  componentsToFree_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyTree(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();  // only whole hierarchies survive loads
  if (object->scene() == persistentScene_.get()) return;
  Scene* from = object->scene();
  if (!from) return;
  auto owned = from->DetachRoot(object);
  owned->scene_ = persistentScene_.get();
  persistentScene_->roots_.push_back(std::move(owned));
}

void Engine::Invoke(std::function<void()> call, float seconds) {
  AddDelayedCall(nullptr, std::move(call), seconds);
}

void Engine::AddDelayedCall(const Component* owner, std::function<void()> call, float seconds) {
  // The owner flag tells calls made without an owner from those whose owner has died. The frame
  // number keeps a call out of the frame that queued it, even at zero seconds: queued at count 10,
  // it can run from count 11.
  delayedCalls_.push_back(DelayedCall{owner ? owner->Id() : ObjectId{}, owner != nullptr,
                                      clock_.nowNs() + Clock::ToNs(seconds), clock_.frameCount(),
                                      std::move(call)});
}

void Engine::CancelDelayedCalls(const Component* owner) {
  ObjectId id = owner->Id();
  for (auto& d : delayedCalls_)
    if (d.hasOwner && d.owner == id) d.call = nullptr;
}

// Flags are read again for each component, since an earlier callback may have disabled,
// deactivated or destroyed a later one. Indexing, unlike iterators, survives the list growing
// underneath.
void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  // Snapshot by count: components added meanwhile take part from the next frame.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || Lifecycle::Destroyed(c) || !c->enabled() ||
        !Lifecycle::Materialized(&c->gameObject()))
      continue;
    if (!c->gameObject().activeInHierarchy()) continue;
    fn(*c);
  }
}

void Engine::RunStarts() {
  ForEachLiveComponent([](Component& c) {
    if (Lifecycle::Started(&c) || !Lifecycle::Awoken(&c)) return;
    // Set first, so Start cannot be delivered twice. Later passes test this flag, which keeps a
    // component added after RunStarts out of the rest of the frame.
    Lifecycle::SetStarted(&c);
    c.Start();
  });
}

void Engine::RunFixedSteps() {
  // Carries the remainder from frame to frame: ignoring the tolerance, a 50,000,000 ns delta on an
  // empty accumulator gives two steps and leaves 10,000,000. The tolerance lets a step run
  // slightly early; the accumulator may then dip below zero, which later time makes up.
  fixedAccumulatorNs_ += clock_.deltaNs();
  while (fixedAccumulatorNs_ + Clock::kToleranceNs >= kFixedStepNs) {
    fixedAccumulatorNs_ -= kFixedStepNs;
    ForEachLiveComponent([](Component& c) {
      if (Lifecycle::Started(&c)) c.FixedUpdate();
    });
    physics_->FixedStep();
  }
}

void Engine::RunUpdates() {
  ForEachLiveComponent([](Component& c) {
    if (Lifecycle::Started(&c)) c.Update();
  });
}

void Engine::RunLateUpdates() {
  ForEachLiveComponent([](Component& c) {
    if (Lifecycle::Started(&c)) c.LateUpdate();
  });
}

void Engine::RunDelayedCalls() {
  // Only calls already queued and due fire now; the rest keep their order.
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> later;
  for (auto& d : delayedCalls_) {
    if (!d.call) continue;
    bool ownerGone = d.hasOwner && !Object::IsAlive(d.owner);
    if (ownerGone) continue;
    if (clock_.frameCount() > d.afterFrame && clock_.nowNs() + Clock::kToleranceNs >= d.dueNs)
      due.push_back(std::move(d));
    else
      later.push_back(std::move(d));
  }
  // Put back before the calls run: a call that queues another appends to this list, and the new
  // one waits for a later frame.
  delayedCalls_ = std::move(later);
  for (auto& d : due) {
    // Checked again because an earlier call in this batch may have freed the owner.
    if (d.hasOwner && !Object::IsAlive(d.owner)) continue;
    d.call();
  }
  // Delayed removals use the same clock.
  std::vector<DelayedDestroy> keep;
  for (auto& d : delayedDestroys_) {
    if (!d.object) continue;
    if (clock_.nowNs() + Clock::kToleranceNs >= d.dueNs)
      Destroy(d.object.Get());
    else
      keep.push_back(d);
  }
  delayedDestroys_ = std::move(keep);
}

void Engine::DestroyMarked() {
  // An OnDestroy may mark more objects, so batches are taken until none are left. A child freed
  // along with its parent reads as absent and is passed over.
  while (!markedForDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch = std::exchange(markedForDestroy_, {});
    for (auto& ref : batch)
      if (GameObject* o = ref.Get()) DestroyTree(o);
  }
  // Runs after the objects, so a component freed with its object is absent here and its owner is
  // not touched. The slot is nulled before erase_if frees the component.
  for (auto& ref : std::exchange(componentsToFree_, {})) {
    Component* c = ref.Get();
    if (!c) continue;
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    auto& list = c->gameObject().components_;
    std::erase_if(list, [c](auto& owned) { return owned.get() == c; });
  }
  std::erase(components_, nullptr);
}

void Engine::DestroyScene(Scene& scene) {
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots()) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* o = r.Get()) DestroyTree(o);
}

void Engine::DestroyTree(GameObject* object) {
  Ref<GameObject> alive(object);
  // Children go first so that a parent's OnDestroy still sees a consistent object of its own.
  std::vector<Ref<GameObject>> children;
  for (auto& c : object->children()) children.emplace_back(c.get());
  for (auto& child : children)
    if (GameObject* c = child.Get()) DestroyTree(c);
  // A child's hooks may have removed this object already; the same holds after its own hooks
  // below.
  if (!alive) return;
  for (Component* c : SnapshotComponents(object)) {
    if (Lifecycle::Destroyed(c)) continue;
    Lifecycle::Deactivate(c);
    if (Lifecycle::Awoken(c)) c->OnDestroy();
    Lifecycle::MarkDestroyed(c);
    routines_->StopAllOf(c->Id());
  }
  if (!alive) return;
  for (auto& c : object->components())
    std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
  std::unique_ptr<GameObject> owned;
  if (object->parent()) {
    owned = object->parent()->DetachChild(object);
  } else if (Scene* scene = object->scene()) {
    owned = scene->DetachRoot(object);
  }
  // `owned` frees the object here; an object that belonged nowhere is left to its owner.
}

// Components hear first, so settings they write in the hook come before the Barrier. The pass does
// not test for Start, so a component that has not started is told too.
void Engine::SetFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
  if (!focused) config_.store->Barrier();
}

void Engine::SetPaused(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
  if (paused) config_.store->Barrier();
}

void Engine::NotifyQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
  config_.store->Barrier();
}

}  // namespace gw
