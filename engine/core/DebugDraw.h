#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace gw {

class World;

// Overlays for level designers, switched on by name ("navmesh", "colliders") and drawn by the
// window over the world; headless runs never draw them. Whoever knows an overlay's data
// registers a provider for it with the world; the window asks the enabled ones for their
// geometry each frame. Each world has its own overlays and switches (`Of(world)`), so two
// engines in one process (tests, tools) never see each other's.
class DebugDraw {
 public:
  struct Line {
    Vector3 a, b;
    Color color;
  };
  struct Triangle {
    Vector3 a, b, c;
    Color color;  // see-through where alpha < 1
  };
  struct Geometry {
    std::vector<Line> lines;
    std::vector<Triangle> triangles;
  };
  using Provider = std::function<void(World&, Geometry&)>;

  // The overlays of that world, made on first use.
  static DebugDraw& Of(World& world);

  // Sets the provider of the overlay of that name; a new overlay starts switched off, a known one
  // keeps its state.
  void Register(const std::string& name, Provider provider);
  // False for an overlay nobody registered.
  bool SetEnabled(const std::string& name, bool enabled);
  bool Enabled(const std::string& name) const;
  std::vector<std::string> Names() const;
  // The geometry of every enabled overlay in `world` (the world these overlays belong to).
  Geometry Collect(World& world) const;
  // Appends the twelve edges of a box given by its centre, rotation axes and half extents.
  static void AddBox(Geometry& out, Vector3 center, const Vector3 axes[3], Color color);

 private:
  struct Overlay {
    Provider provider;
    bool enabled = false;
  };
  std::map<std::string, Overlay> overlays_;
};

}  // namespace gw
