#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace gw {

Component::~Component() {
  if (Engine* engine = Engine::Current()) {
    engine->routines().StopAllOf(Id());
    engine->CancelDelayedCalls(this);
    engine->UnregisterComponent(this);
  }
}

Transform& Component::transform() const {
  return owner_->transform();
}
const std::string& Component::name() const {
  return owner_->name;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_) return;  // not attached yet: the flag is all there is
  if (Engine* engine = Engine::Current()) engine->OnComponentEnabledChanged(this, value);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Like a designer would expect: an inactive object cannot start routines.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
  return Engine::Current()->routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) Engine::Current()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  Engine::Current()->routines().StopAllOf(Id());
}

void Component::Invoke(std::function<void()> call, float seconds) {
  Engine::Current()->AddDelayedCall(this, std::move(call), seconds);
}

void Component::CancelInvokes() {
  Engine::Current()->CancelDelayedCalls(this);
}

}  // namespace gw
