#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/FrameCallback.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/TypeLookup.h"

namespace gw {

class Component;

// How a registered scene is made: fills the scene with its (not yet live) objects, or returns an
// error text and leaves the current scene as it is.
using SceneBuilder = std::function<Error(Scene&)>;

// The lifecycle kernel: scenes, objects, activation, destruction, delayed calls, the clock and the
// frame order. Components reach it through their object (`gameObject().world()`, or
// `Component::world()`); the services of the layers above (input, physics, audio, ...) are
// reached through `service<T>()`. One frame runs, in this order:
//   1. a scene load that was asked for completes (old scene destroyed, new one made live);
//   2. Start of every active, enabled component that has not started;
//   3. fixed steps of 0.02 s of scaled time, as many as the frame holds: FixedUpdate, then the
//      fixed step of the services (trigger enter / stay / exit reports);
//   4. Update of every active, enabled component in creation order (scene-file order first);
//   5. routines that are due resume, in the order they were started, then due delayed calls;
//   6. LateUpdate;
//   7. objects marked for removal are destroyed (OnDisable, OnDestroy); references read absent;
//   8. the end-of-frame step of the services, then the main-thread queue is drained.
// Components added during a frame take part from the next frame on.
class World {
 public:
  static constexpr int64_t kFixedStepNs = 20'000'000;
  static constexpr int64_t kDefaultFrameNs = 16'666'667;  // 1/60 s, rounded up

  explicit World(uint64_t seed = 1);
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame that took `unscaledNs` of real time.
  void Step(int64_t unscaledNs = kDefaultFrameNs);
  void StepFrames(int frames, int64_t unscaledNs = kDefaultFrameNs);

  // Scenes, by name with a build index in registration order.
  int RegisterScene(const std::string& name, SceneBuilder builder);
  int SceneIndexOf(const std::string& name) const;  // -1 when unknown
  size_t SceneCount() const { return sceneEntries_.size(); }
  const std::string& SceneNameAt(int index) const;
  // Asynchronous: the load completes at the start of a later frame. False for an unknown scene.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  bool LoadPending() const { return pendingLoad_.has_value(); }
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  // Resolves a console path in the active scene, then among objects kept across loads.
  GameObject* FindPath(std::string_view path) const;

  // Objects. A new object without a parent joins the active scene.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // An object of this world that belongs to no scene yet (the loader and copies build these);
  // its components are listed at once, so that they update in creation order once live.
  std::unique_ptr<GameObject> NewOffSceneObject(const std::string& name);
  // Makes a hierarchy built off-scene part of the active scene (or of `parent`) and live.
  GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // Delayed call not tied to a component (tied to one: Component::Invoke).
  void Invoke(std::function<void()> call, float seconds);

  // Application events, delivered to every live component.
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);
  void NotifyQuit();

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  MainThreadQueue& mainThreadQueue() { return queue_; }
  RoutineScheduler& routines() { return routines_; }

  // The services of the layers above, provided by whoever composes the world (the Engine).
  template <class T>
  T& service() const {
    return services_.Get<T>();
  }
  template <class T>
  T* findService() const {
    return services_.Find<T>();
  }
  ServiceRegistry& services() { return services_; }

  // State that belongs to this world rather than to the process (the enabled cameras, lights,
  // agents, ...): one T per world, made on first use, gone with the world.
  template <class T>
  T& Own() {
    auto found = FindType<T>(owned_);
    if (found != owned_.end()) return *static_cast<T*>(found->second.get());
    auto made = std::make_unique<T>();
    T& ref = *made;
    owned_.emplace_back(typeid(T),
                        OwnedPtr(made.release(), [](void* p) { delete static_cast<T*>(p); }));
    return ref;
  }

  // Bookkeeping used by GameObject/Component; not for game code.
  void RegisterComponent(Component* component);
  // A component that turned live or woke: it starts at the next start pass, if still ready.
  void QueueStart(Component* component);
  // A component freed anywhere (also off-scene) leaves the update list at once.
  void UnregisterComponent(Component* component);
  void MaterializeTree(GameObject* root);
  void OnHierarchyActivityChanged(GameObject* root, bool nowActive);
  void OnComponentEnabledChanged(Component* component, bool nowEnabled);
  void AddDelayedCall(const Component* owner, std::function<void()> call, float seconds);
  void CancelDelayedCalls(const Component* owner);

 protected:
  // Hooks for the services: after the components' FixedUpdate of each fixed step, and once at
  // the end of the frame (before the main-thread queue drains).
  virtual void AfterFixedUpdate() {}
  virtual void AtFrameEnd() {}
  // Scenes go first so that OnDestroy of every component still finds its world's services; a
  // composer that owns services calls this in its own destructor, before they go.
  void DestroyAllScenes();

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct DelayedCall {
    ObjectId owner;  // generation 0: no owner
    bool hasOwner;
    int64_t dueNs;
    uint64_t afterFrame;
    std::function<void()> call;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    int64_t dueNs;
  };

  void CompletePendingLoad();
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunDelayedCalls();
  void RunLateUpdates();
  void DestroyMarked();
  void DestroyTree(GameObject* object);
  void DestroyScene(Scene& scene);
  // Defined in World.cpp, the only user: the callback is inlined into each pass of the frame.
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  template <class Fn>
  void ForEachListed(FrameCallback which, Fn&& fn);
  void CompactComponents();
  // Puts a started component on the list of each frame callback its type declares.
  void ListCallbacks(Component* component);
  // Takes the nulls out of a callback list; one whose tail beyond `sortedPrefix` started out of
  // creation order is merged back into it.
  void CompactCallbackList(int which, size_t sortedPrefix);
  static void Activate(Component* component);
  static void Deactivate(Component* component);
  void Forget(Component* component);

  using OwnedPtr = std::unique_ptr<void, void (*)(void*)>;

  Clock clock_;
  Random random_;
  MainThreadQueue queue_;
  RoutineScheduler routines_;
  ServiceRegistry services_;
  std::vector<std::pair<std::type_index, OwnedPtr>> owned_;

  std::vector<SceneEntry> sceneEntries_;
  std::optional<int> pendingLoad_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;

  // Creation order; null where one was destroyed. Each component knows its slot, so taking one
  // off the list costs the same however many there are.
  std::vector<Component*> components_;
  size_t forgotten_ = 0;  // null slots in components_
  // Awoken, live components not started yet, so that the start pass need not walk them all.
  std::vector<Component*> pendingStarts_;
  // Per frame callback, in creation order: the started components whose type declares it. A
  // component that is disabled or inactive stays listed and reads not live; one freed leaves a
  // null until the frame's end compacts the list.
  std::vector<Component*> callbackLists_[kFrameCallbackCount];
  size_t callbacksForgotten_[kFrameCallbackCount] = {};
  bool callbacksUnsorted_[kFrameCallbackCount] = {};
  uint64_t newestListed_[kFrameCallbackCount] = {};  // the latest creation among the listed
  // References, not pointers: a scene load may free a marked object before the frame ends.
  std::vector<Ref<GameObject>> markedForDestroy_;
  std::vector<Ref<Component>> componentsToFree_;
  std::vector<DelayedCall> delayedCalls_;
  // The due calls of the running frame: a cancel or a destroy reaches these too.
  std::vector<DelayedCall> runningCalls_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int64_t fixedAccumulatorNs_ = 0;
  uint64_t nextSequence_ = 1;
};

}  // namespace gw
