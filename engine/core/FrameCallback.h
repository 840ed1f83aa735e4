#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace gw {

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

// What a component type declares: the bits above, and the type they were read from (a subclass
// that does not declare itself is taken to declare every callback).
struct DeclaredFrameCallbacks {
  const std::type_info* type = nullptr;
  uint8_t mask = kAllFrameCallbacks;
};

// A member named through a component type has that type, or the type of its nearest base
// declaring it: Component's own means the type (and every class between) left it alone. The
// member types are read inside the component, where even a private override may be named.
template <class T, class FixedUpdateMember, class UpdateMember, class LateUpdateMember>
inline DeclaredFrameCallbacks FrameCallbacksOf() {
  using Inherited = void (Component::*)();
  unsigned mask = 0;
  if (!std::is_same_v<FixedUpdateMember, Inherited>) mask |= 1u << kFixedUpdateCallback;
  if (!std::is_same_v<UpdateMember, Inherited>) mask |= 1u << kUpdateCallback;
  if (!std::is_same_v<LateUpdateMember, Inherited>) mask |= 1u << kLateUpdateCallback;
  return {&typeid(T), static_cast<uint8_t>(mask)};
}

}  // namespace gw
