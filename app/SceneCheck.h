#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace gw {

class Engine;
class GameObject;
class Scene;

// The level designer's check: every scene of the build list is loaded and each of its levels
// (a root object holding solid level geometry) gets its navigation mesh; then every start
// position, character, spawn point, pickup and objective of the level must stand on that mesh
// and be reachable from the level's start position. One line per level and per fault goes to `out`.
class SceneCheck {
 public:
  struct Point {
    const GameObject* object;
    const char* kind;  // "start position", "character", "spawn point", "pickup", "objective"
  };

  // 0 when every level passed, 3 when something cannot be reached, 1 when the build list or a
  // scene cannot be loaded.
  static int Run(const std::string& assetDir, std::ostream& out);

  // The solid level geometry under `root`, active or not.
  static std::vector<WorldShape> SolidBoxesUnder(const GameObject& root);
  // The places of `scene` that must be reachable, starts first.
  static std::vector<Point> PointsOf(const Scene& scene);
  // The faults of one level, as lines; `summary` gets its one-line account.
  static std::vector<std::string> CheckLevel(const GameObject& root,
                                             const std::vector<Point>& points,
                                             std::string& summary);
};

}  // namespace gw
