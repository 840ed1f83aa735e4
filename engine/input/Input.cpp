/*
 * Keeps held keys, per-frame key edges and axis values between calls to EndFrame. A key pressed
 * and released within one frame shows both edges though it is no longer held.
 */
#include "engine/input/Input.h"

namespace gw {

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    // insert reports false for a key already held, so repeated downs make no second edge.
    if (held_.insert(key).second) wentDown_.insert(key);
  } else if (held_.erase(key) > 0) {
    wentUp_.insert(key);
  }
}

size_t Input::AxisSlot(std::string_view axis) const {
  size_t slot = 0;
  while (slot < axes_.size() && axes_[slot].first != axis) ++slot;
  return slot;
}

void Input::SetAxis(const std::string& axis, float value) {
  if (size_t slot = AxisSlot(axis); slot < axes_.size())
    axes_[slot].second = value;
  else
    axes_.emplace_back(axis, value);
}

float Input::GetAxis(std::string_view axis) const {
  size_t slot = AxisSlot(axis);
  return slot < axes_.size() ? axes_[slot].second : 0.0f;
}

void Input::EndFrame() {
  wentDown_.clear();
  wentUp_.clear();
  for (std::string_view axis : kDeltaAxes)
    if (size_t slot = AxisSlot(axis); slot < axes_.size())
      axes_.erase(axes_.begin() + static_cast<std::ptrdiff_t>(slot));
}

}  // namespace gw
