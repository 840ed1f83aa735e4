#include "engine/core/DebugDraw.h"

#include <map>

namespace gw {
namespace {

struct Overlay {
  DebugDraw::Provider provider;
  bool enabled = false;
};

std::map<std::string, Overlay>& Overlays() {
  static std::map<std::string, Overlay> overlays;
  return overlays;
}

}  // namespace

void DebugDraw::Register(const std::string& name, Provider provider) {
  Overlays()[name].provider = std::move(provider);
}

bool DebugDraw::SetEnabled(const std::string& name, bool enabled) {
  auto it = Overlays().find(name);
  if (it == Overlays().end()) return false;
  it->second.enabled = enabled;
  return true;
}

bool DebugDraw::Enabled(const std::string& name) {
  auto it = Overlays().find(name);
  return it != Overlays().end() && it->second.enabled;
}

std::vector<std::string> DebugDraw::Names() {
  std::vector<std::string> names;
  for (const auto& [name, overlay] : Overlays()) names.push_back(name);
  return names;
}

DebugDraw::Geometry DebugDraw::Collect(World& world) {
  Geometry out;
  for (auto& [name, overlay] : Overlays())
    if (overlay.enabled && overlay.provider) overlay.provider(world, out);
  return out;
}

void DebugDraw::AddBox(Geometry& out, Vector3 center, const Vector3 axes[3], Color color) {
  auto corner = [&](int i) {
    return center + axes[0] * ((i & 1) ? 1.0f : -1.0f) + axes[1] * ((i & 2) ? 1.0f : -1.0f) +
           axes[2] * ((i & 4) ? 1.0f : -1.0f);
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) out.lines.push_back({corner(i), corner(i | bit), color});
}

}  // namespace gw
