#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gw {

// An object living in the Android runtime, known to the game only by the bridge's handle. The
// null handle (id 0) stands for Java's null and for a call that produced no object.
struct AndroidObject {
  uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const AndroidObject&) const = default;
};

// What crosses the bridge in either direction: nothing (void or null), a primitive, a text or an
// object handle.
using AndroidValue = std::variant<std::monostate, bool, int32_t, float, std::string, AndroidObject>;
using AndroidArgs = std::vector<AndroidValue>;

// The bridge to the Android runtime, where there is one (Platform::Android()). Classes and members
// are named as Java names them ("android.content.Intent", "setAction"). A call the runtime refuses
// (no such class, member or signature; a Java exception) returns nothing and leaves a warning in
// the log; it never throws into the game.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // A new object of the named class, made by the constructor that takes `args`.
  virtual AndroidObject NewObject(const std::string& className, const AndroidArgs& args) = 0;
  // An instance method of `target`.
  virtual AndroidValue CallMethod(AndroidObject target, const std::string& method,
                                  const AndroidArgs& args) = 0;
  // A static method of the named class.
  virtual AndroidValue CallStatic(const std::string& className, const std::string& method,
                                  const AndroidArgs& args) = 0;
  // The value of a static field of the named class.
  virtual AndroidValue GetStatic(const std::string& className, const std::string& field) = 0;
  // The activity the game runs in.
  virtual AndroidObject CurrentActivity() = 0;
  // The game no longer needs the object; the handle is dead afterwards.
  virtual void Release(AndroidObject object) = 0;
};

}  // namespace gw
