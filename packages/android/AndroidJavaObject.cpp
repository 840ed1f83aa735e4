/*
 * Ties a bridge handle to the lifetime of one holder. Moving empties the source, so its destructor
 * finds nothing to release; the destructor and move assignment both let go through Release.
 */
#include "packages/android/AndroidJavaObject.h"

#include <utility>

namespace gw {

AndroidJavaObject::AndroidJavaObject(AndroidBridge& bridge, const std::string& className,
                                     const AndroidArgs& args)
    : bridge_(&bridge), handle_(bridge.NewObject(className, args)) {}

AndroidJavaObject AndroidJavaObject::Adopt(AndroidBridge& bridge, const AndroidValue& value) {
  // A value of another kind gives a null pointer here, and a null handle fails the next test; both
  // end as an empty holder.
  if (const AndroidObject* object = std::get_if<AndroidObject>(&value))
    if (*object) return AndroidJavaObject(&bridge, *object);
  return AndroidJavaObject();
}

AndroidJavaObject::~AndroidJavaObject() {
  Release();
}

AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)), handle_(std::exchange(other.handle_, {})) {}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
  // Without this test a self-move would release the handle and leave the holder empty.
  if (this != &other) {
    Release();
    bridge_ = std::exchange(other.bridge_, nullptr);
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

AndroidValue AndroidJavaObject::Call(const std::string& method, const AndroidArgs& args) {
  if (!bridge_ || !handle_) return {};
  return bridge_->CallMethod(handle_, method, args);
}

void AndroidJavaObject::Release() {
  if (bridge_ && handle_) bridge_->Release(handle_);
  // Clearing both members makes a second Release do nothing.
  bridge_ = nullptr;
  handle_ = {};
}

AndroidJavaObject CurrentActivity(AndroidBridge& bridge) {
  return AndroidJavaObject::Adopt(bridge, bridge.CurrentActivity());
}

}  // namespace gw
