#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace gw {

class Collider;
class Component;

// The frame's per-component callbacks, as bits: the world lists a component only for the ones its
// type declares, so that a pass visits only components that do something in it.
enum FrameCallback : uint8_t {
  kFixedUpdateCallback = 0,
  kUpdateCallback = 1,
  kLateUpdateCallback = 2,
  kFrameCallbackCount = 3,
};
constexpr uint8_t kAllFrameCallbacks = (1u << kFrameCallbackCount) - 1;

// The trigger reports, as bits: the physics step hands a report only to components whose type
// handles it, and skips a pair whose objects have nobody listening.
enum TriggerCallback : uint8_t {
  kTriggerEnterCallback = 0,
  kTriggerStayCallback = 1,
  kTriggerExitCallback = 2,
  kTriggerCallbackCount = 3,
};
constexpr uint8_t kAllTriggerCallbacks = (1u << kTriggerCallbackCount) - 1;

// What a component type declares: the bits above, and the type they were read from (a subclass
// that does not declare itself is taken to declare every callback).
struct DeclaredFrameCallbacks {
  const std::type_info* type = nullptr;
  uint8_t mask = kAllFrameCallbacks;
  uint8_t triggerMask = kAllTriggerCallbacks;
};

// A member named through a component type has that type, or the type of its nearest base
// declaring it: Component's own means the type (and every class between) left it alone. The
// member types are read inside the component, where even a private override may be named.
template <class T, class FixedUpdateMember, class UpdateMember, class LateUpdateMember,
          class TriggerEnterMember, class TriggerStayMember, class TriggerExitMember>
inline DeclaredFrameCallbacks FrameCallbacksOf() {
  using Inherited = void (Component::*)();
  using InheritedReport = void (Component::*)(Collider&);
  unsigned mask = 0;
  if (!std::is_same_v<FixedUpdateMember, Inherited>) mask |= 1u << kFixedUpdateCallback;
  if (!std::is_same_v<UpdateMember, Inherited>) mask |= 1u << kUpdateCallback;
  if (!std::is_same_v<LateUpdateMember, Inherited>) mask |= 1u << kLateUpdateCallback;
  unsigned triggers = 0;
  if (!std::is_same_v<TriggerEnterMember, InheritedReport>) triggers |= 1u << kTriggerEnterCallback;
  if (!std::is_same_v<TriggerStayMember, InheritedReport>) triggers |= 1u << kTriggerStayCallback;
  if (!std::is_same_v<TriggerExitMember, InheritedReport>) triggers |= 1u << kTriggerExitCallback;
  return {&typeid(T), static_cast<uint8_t>(mask), static_cast<uint8_t>(triggers)};
}

}  // namespace gw
