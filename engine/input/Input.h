#pragma once

#include <map>
#include <set>
#include <string>

namespace gw {

// Keys are named ("Q", "B", "Escape", "Space", "Mouse0" ...): the desktop backend and the console
// feed the same names. Axes are named too ("Mouse X", "Horizontal").
class Input {
 public:
  // Fed by the platform backend or the console, between frames.
  void SetKey(const std::string& key, bool down);
  void SetAxis(const std::string& axis, float value);

  bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
  // The key went down since the previous frame ended.
  bool GetKeyDown(const std::string& key) const { return wentDown_.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return wentUp_.count(key) > 0; }
  float GetAxis(const std::string& axis) const;
  bool anyKey() const { return !held_.empty(); }

  // Per-frame edges end with the frame; axes fed as deltas (mouse) reset too.
  void EndFrame();

 private:
  std::set<std::string> held_, wentDown_, wentUp_;
  std::map<std::string, float> axes_;
  const std::set<std::string> deltaAxes_{"Mouse X", "Mouse Y"};
};

}  // namespace gw
