#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameCallback.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gw {

class GameObject;
class Transform;
class Collider;
class Describer;
class World;

// Declares the type name a component is known by in scene files and the console, and which of
// the frame's callbacks and trigger reports the type has.
#define GW_COMPONENT(Name)                                                                      \
 public:                                                                                        \
  static constexpr const char* kTypeName = #Name;                                               \
  const char* TypeName() const override {                                                       \
    return kTypeName;                                                                           \
  }                                                                                             \
  ::gw::DeclaredFrameCallbacks FrameCallbacks() const override {                                \
    using Self = std::remove_cvref_t<decltype(*this)>;                                          \
    return ::gw::FrameCallbacksOf<Self, decltype(&Self::FixedUpdate), decltype(&Self::Update),  \
                                  decltype(&Self::LateUpdate), decltype(&Self::OnTriggerEnter), \
                                  decltype(&Self::OnTriggerStay),                               \
                                  decltype(&Self::OnTriggerExit)>();                            \
  }                                                                                             \
                                                                                                \
 private:

// A unit of behaviour attached to a scene object. The engine calls the lifecycle hooks in the
// order its frame loop documents (see World.h); all of them run on the main thread.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;
  virtual DeclaredFrameCallbacks FrameCallbacks() const { return {}; }
  // Designer fields and operations, declared once for the loader, copies, event lists and console.
  virtual void Describe(Describer&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  GameObject& gameObject() const { return *owner_; }
  GameObject* owner() const { return owner_; }  // null until the component is attached
  Transform& transform() const;
  // The world this component lives in, through its object: its clock, random numbers, scenes,
  // object creation and removal, and the services (`world().service<Input>()`).
  World& world() const;
  const std::string& name() const;

  // A disabled component gets no Update and no Start; its object stays as it is.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // Whether the type handles the trigger report (one it leaves alone need not be called).
  bool HandlesTrigger(TriggerCallback report) const { return triggerCallbacks_ & (1u << report); }

  // Timed routines. A routine runs at once up to its first suspension, then resumes between
  // frames; it dies with this component and is stopped when its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);

  // Delayed calls count scaled time like routines; they still fire while the object is inactive,
  // and are dropped with the component.
  void Invoke(std::function<void()> call, float seconds);
  void CancelInvokes();

  // Removal, as the world does it (end of the frame, or after `delaySeconds` of scaled time).
  void Destroy(GameObject* object, float delaySeconds = 0) const;
  void Destroy(Component* component) const;
  void DontDestroyOnLoad(GameObject* object) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
  // Cached: enabled, not destroyed, on an object that is live and active in its hierarchy. Kept
  // up to date on every change of those, so that the frame's passes read one flag.
  bool live_ = false;
  bool listed_ = false;        // in the world's list of components (a transform is not)
  bool pendingStart_ = false;  // on the world's list of components waiting for their Start
  uint8_t callbacks_ = 0;      // FrameCallback bits the world lists it for once started
  uint8_t triggerCallbacks_ = kAllTriggerCallbacks;  // TriggerCallback bits its type handles
  uint64_t sequence_ = 0;                            // creation order: the stable order of updates
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  // Places in the world's lists, so that taking one off costs the same however many there are.
  uint32_t slot_ = kNoSlot;
  uint32_t startSlot_ = kNoSlot;
  uint32_t callbackSlots_[kFrameCallbackCount] = {kNoSlot, kNoSlot, kNoSlot};

  // Recomputes `live_`; a component that turns live before it has started waits for its Start.
  void RefreshLive();
};

}  // namespace gw

#include "engine/core/GameObject.h"

namespace gw {

// Inline: the physics queries and the frame's passes ask it for every collider and component.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace gw
