/*
 * Keeps a world's named debug overlays and, when asked, lets the switched-on ones append their
 * lines and triangles to one shared Geometry, in name order.
 */
#include "engine/core/DebugDraw.h"

#include "engine/core/World.h"

namespace gw {

DebugDraw& DebugDraw::Of(World& world) {
  return world.Own<DebugDraw>();
}

void DebugDraw::Register(const std::string& name, Provider provider) {
  overlays_[name].provider = std::move(provider);
}

bool DebugDraw::SetEnabled(const std::string& name, bool enabled) {
  auto it = overlays_.find(name);
  if (it == overlays_.end()) return false;
  it->second.enabled = enabled;
  return true;
}

bool DebugDraw::Enabled(const std::string& name) const {
  auto it = overlays_.find(name);
  return it != overlays_.end() && it->second.enabled;
}

std::vector<std::string> DebugDraw::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, overlay] : overlays_) names.push_back(name);
  return names;
}

DebugDraw::Geometry DebugDraw::Collect(World& world) const {
  Geometry out;
  for (const auto& [name, overlay] : overlays_)
    if (overlay.enabled && overlay.provider) overlay.provider(world, out);
  return out;
}
void DebugDraw::AddBox(Geometry& out, Vector3 center, const Vector3 axes[3], Color color) {
  // Bits 1, 2 and 4 of i pick the side along each axis; the axes must already be scaled by the
  // half extents.
  auto corner = [&](int i) {
    return center + axes[0] * ((i & 1) ? 1.0f : -1.0f) + axes[1] * ((i & 2) ? 1.0f : -1.0f) +
           axes[2] * ((i & 4) ? 1.0f : -1.0f);
  };
  // Joins a corner only to neighbours whose bit it lacks, so an edge is added once: corner 0 goes
  // to 1, 2 and 4, corner 5 only to 7.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) out.lines.push_back({corner(i), corner(i | bit), color});
}

}  // namespace gw
