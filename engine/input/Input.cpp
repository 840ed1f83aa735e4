#include "engine/input/Input.h"

namespace gw {

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    if (held_.insert(key).second) wentDown_.insert(key);
  } else if (held_.erase(key) > 0) {
    wentUp_.insert(key);
  }
}

void Input::SetAxis(const std::string& axis, float value) {
  axes_[axis] = value;
}

float Input::GetAxis(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::EndFrame() {
  wentDown_.clear();
  wentUp_.clear();
  for (const auto& axis : deltaAxes_) axes_.erase(axis);
}

}  // namespace gw
