#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace gw {

class Component;
class RoutineScheduler;
class Input;
class PhysicsWorld;
class AudioSystem;
class EventSystem;
class Platform;
class SettingsStore;
class TemplateLibrary;

// How a registered scene is made: fills the scene with its (not yet live) objects, or returns an
// error text and leaves the current scene as it is.
using SceneBuilder = std::function<Error(Scene&)>;

struct EngineConfig {
  Platform* platform = nullptr;    // required
  SettingsStore* store = nullptr;  // required
  uint64_t seed = 1;
  std::string assetDir = GW_ASSET_DIR;
};

// Owns the frame loop and every engine service. One frame runs, in this order:
//   1. a scene load that was asked for completes (old scene destroyed, new one made live);
//   2. Start of every active, enabled component that has not started;
//   3. fixed steps of 0.02 s of scaled time, as many as the frame holds: FixedUpdate, then
//      trigger enter / stay / exit reports;
//   4. Update of every active, enabled component in creation order (scene-file order first);
//   5. routines and delayed calls that are due resume, in the order they were started;
//   6. LateUpdate;
//   7. objects marked for removal are destroyed (OnDisable, OnDestroy); references read absent.
// Between frames the main-thread queue is drained. Components added during a frame take part
// from the next frame on.
class Engine {
 public:
  static constexpr int64_t kFixedStepNs = 20'000'000;
  static constexpr int64_t kDefaultFrameNs = 16'666'667;  // 1/60 s, rounded up

  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code in this process talks to (the most recently constructed one).
  static Engine* Current();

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
  // Makes a hierarchy built off-scene part of the active scene (or of `parent`) and live.
  GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // Delayed call not tied to a component (tied to one: Component::Invoke).
  void Invoke(std::function<void()> call, float seconds);

  // Application events from the platform.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  void NotifyQuit();

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  MainThreadQueue& mainThreadQueue() { return queue_; }
  RoutineScheduler& routines() { return *routines_; }
  Input& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  AudioSystem& audio() { return *audio_; }
  EventSystem& events() { return *events_; }
  TemplateLibrary& templates() { return *templates_; }
  Platform& platform() { return *config_.platform; }
  SettingsStore& store() { return *config_.store; }
  const std::string& assetDir() const { return config_.assetDir; }

  // Bookkeeping used by GameObject/Component; not for game code.
  void RegisterComponent(Component* component);
  // A component freed anywhere (also off-scene) leaves the update list at once.
  void UnregisterComponent(Component* component);
  void MaterializeTree(GameObject* root);
  void OnHierarchyActivityChanged(GameObject* root, bool nowActive);
  void OnComponentEnabledChanged(Component* component, bool nowEnabled);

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

  friend class Component;

  void CompletePendingLoad();
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunDelayedCalls();
  void RunLateUpdates();
  void DestroyMarked();
  void DestroyTree(GameObject* object);
  void DestroyScene(Scene& scene);
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);
  void AddDelayedCall(const Component* owner, std::function<void()> call, float seconds);
  void CancelDelayedCalls(const Component* owner);

  EngineConfig config_;
  Engine* previousCurrent_;
  Clock clock_;
  Random random_;
  MainThreadQueue queue_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TemplateLibrary> templates_;

  std::vector<SceneEntry> sceneEntries_;
  std::optional<int> pendingLoad_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;

  std::vector<Component*> components_;  // creation order; null where one was destroyed
  // References, not pointers: a scene load may free a marked object before the frame ends.
  std::vector<Ref<GameObject>> markedForDestroy_;
  std::vector<Ref<Component>> componentsToFree_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int64_t fixedAccumulatorNs_ = 0;
  uint64_t nextSequence_ = 1;
};

}  // namespace gw
