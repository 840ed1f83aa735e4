/*
 * Ties a component to its owner's world: it works out when the component is live, queues its
 * start, and forwards routines, delayed calls and destruction to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {

Component::~Component() {
  // Routines and delayed calls are dropped here so that none outlives the component. One without
  // an owner or world has nothing to undo.
  if (World* world = owner_ ? owner_->worldIfAny() : nullptr) {
    world->routines().StopAllOf(Id());
    world->CancelDelayedCalls(this);
    world->UnregisterComponent(this);
  }
}

World& Component::world() const {
  return owner_->world();
}

Transform& Component::transform() const {
  return owner_->transform();
}
const std::string& Component::name() const {
  return owner_->name;
}

void Component::RefreshLive() {
  bool now =
      enabled_ && !destroyed_ && owner_ && owner_->materialized_ && owner_->activeInHierarchy_;
  // Acts only on a change, so repeated refreshes do not queue a second start.
  if (now == live_) return;
  live_ = now;
  if (now) owner_->world().QueueStart(this);
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_) return;  // not attached yet: the flag is all there is
  // The live state is updated first, so the world is notified when it already matches the new
  // flag.
  RefreshLive();
  if (World* world = owner_->worldIfAny()) world->OnComponentEnabledChanged(this, value);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Like a designer would expect: an inactive object cannot start routines.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
  return world().routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  // An empty handle, as a refused StartRoutine returns, is ignored.
  if (handle) world().routines().Stop(handle);
}

void Component::Invoke(std::function<void()> call, float seconds) {
  // Registered under this component, which lets CancelInvokes and the destructor find it.
  world().AddDelayedCall(this, std::move(call), seconds);
}

void Component::CancelInvokes() {
  world().CancelDelayedCalls(this);
}

void Component::Destroy(GameObject* object, float delaySeconds) const {
  world().Destroy(object, delaySeconds);
}

void Component::Destroy(Component* component) const {
  world().Destroy(component);
}

void Component::DontDestroyOnLoad(GameObject* object) const {
  world().DontDestroyOnLoad(object);
}

}  // namespace gw
