#pragma once

#include <string>
#include <utility>

#include "engine/platform/AndroidBridge.h"

namespace gw {

// An Android object held by the game: it is released on the bridge when the holder goes away, so
// a handle is never leaked and never released twice. Move-only.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  // A new object of `className`, made by the constructor that takes `args`.
  AndroidJavaObject(AndroidBridge& bridge, const std::string& className,
                    const AndroidArgs& args = {});
  // Takes over a handle that the bridge gave out; a value that is no object gives an empty holder.
  static AndroidJavaObject Adopt(AndroidBridge& bridge, const AndroidValue& value);
  ~AndroidJavaObject();

  AndroidJavaObject(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject(const AndroidJavaObject&) = delete;
  AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

  // An instance method; nothing when the holder is empty.
  AndroidValue Call(const std::string& method, const AndroidArgs& args = {});

  AndroidObject handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  AndroidJavaObject(AndroidBridge* bridge, AndroidObject handle)
      : bridge_(bridge), handle_(handle) {}
  void Release();

  AndroidBridge* bridge_ = nullptr;
  AndroidObject handle_;
};

// The static side of an Android class: its static fields and methods.
class AndroidJavaClass {
 public:
  AndroidJavaClass(AndroidBridge& bridge, std::string className)
      : bridge_(bridge), className_(std::move(className)) {}

  AndroidValue GetStatic(const std::string& field) { return bridge_.GetStatic(className_, field); }
  AndroidValue CallStatic(const std::string& method, const AndroidArgs& args = {}) {
    return bridge_.CallStatic(className_, method, args);
  }
  // A static method that returns an object, which the result then holds.
  AndroidJavaObject CallStaticObject(const std::string& method, const AndroidArgs& args = {}) {
    return AndroidJavaObject::Adopt(bridge_, CallStatic(method, args));
  }
  const std::string& className() const { return className_; }

 private:
  AndroidBridge& bridge_;
  std::string className_;
};

// The activity the game runs in, held like any other object.
AndroidJavaObject CurrentActivity(AndroidBridge& bridge);

}  // namespace gw
