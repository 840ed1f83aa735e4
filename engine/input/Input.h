#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw {

// Keys are named ("Q", "B", "Escape", "Space", "Mouse0" ...): the desktop backend and the console
// feed the same names. Axes are named too ("Mouse X", "Horizontal").
class Input {
 public:
  // Fed by the platform backend or the console, between frames.
  void SetKey(const std::string& key, bool down);
  void SetAxis(const std::string& axis, float value);

  // Asked every frame with literal names: a name is looked up as it is, without a string made
  // from it, and an empty set answers at once.
  bool GetKey(std::string_view key) const { return Has(held_, key); }
  // The key went down since the previous frame ended.
  bool GetKeyDown(std::string_view key) const { return Has(wentDown_, key); }
  bool GetKeyUp(std::string_view key) const { return Has(wentUp_, key); }
  float GetAxis(std::string_view axis) const;
  bool anyKey() const { return !held_.empty(); }

  // Per-frame edges end with the frame; axes fed as deltas (mouse) reset too.
  void EndFrame();

 private:
  using Keys = std::set<std::string, std::less<>>;
  static bool Has(const Keys& keys, std::string_view key) {
    return !keys.empty() && keys.find(key) != keys.end();
  }

  // The few axes fed so far, searched in place: cheaper than a tree for a handful of names.
  using Axes = std::vector<std::pair<std::string, float>>;
  // Where `axis` sits in axes_, or axes_.size() when it was never fed.
  size_t AxisSlot(std::string_view axis) const;

  Keys held_, wentDown_, wentUp_;
  Axes axes_;
  // Axes fed as deltas (the mouse), which reset at the end of every frame.
  static constexpr std::string_view kDeltaAxes[] = {"Mouse X", "Mouse Y"};
};

}  // namespace gw
