#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace gw {

class World;

// Overlays for level designers, switched on by name ("navmesh", "colliders") and drawn by the
// window over the world; headless runs never draw them. Whoever knows an overlay's data
// registers a provider for it; the window asks the enabled ones for their geometry each frame,
// naming the world it draws. Which overlays are on is one switch board for the process: a
// designer's choice, not the state of any one world.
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

  // Sets the provider of the overlay of that name; a new overlay starts switched off, a known one
  // keeps its state.
  static void Register(const std::string& name, Provider provider);
  // False for an overlay nobody registered.
  static bool SetEnabled(const std::string& name, bool enabled);
  static bool Enabled(const std::string& name);
  static std::vector<std::string> Names();
  // The geometry of every enabled overlay, in that world.
  static Geometry Collect(World& world);
  // Appends the twelve edges of a box given by its centre, rotation axes and half extents.
  static void AddBox(Geometry& out, Vector3 center, const Vector3 axes[3], Color color);
};

}  // namespace gw
