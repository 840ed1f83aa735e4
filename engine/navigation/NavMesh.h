#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/WorldShape.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace gw {

// The walkable surface of a level, built with Recast from its solid boxes and queried with
// Detour: where a character of the given size can stand, and the paths between such places.
class NavMesh {
 public:
  struct Settings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.45f;  // the highest ledge walked onto, as the character mover's step
    float maxSlope = 45;       // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
  };

  // Nothing, with `error` set, when the boxes give no walkable surface at all.
  static std::unique_ptr<NavMesh> Build(const std::vector<WorldShape>& boxes,
                                        const Settings& settings, std::string* error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point of the mesh within `reach` metres sideways and `reach` + 1 up or down
  // (a point is a pivot at the feet, the mesh lies a little above the floor).
  std::optional<Vector3> ClosestPoint(Vector3 point, float reach = 0.6f) const;
  bool OnMesh(Vector3 point, float reach = 0.6f) const {
    return ClosestPoint(point, reach).has_value();
  }
  // The corners of the shortest walk from `from` to `to`, both included; empty when either
  // end is off the mesh or no walk joins them.
  std::vector<Vector3> FindPath(Vector3 from, Vector3 to) const;
  bool Reachable(Vector3 from, Vector3 to) const { return !FindPath(from, to).empty(); }

  // The surface as triangles, for drawing.
  std::vector<std::array<Vector3, 3>> Triangles() const;
  size_t polygonCount() const;

  const Settings& settings() const { return settings_; }
  dtNavMesh& detour() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }

 private:
  NavMesh() = default;
  bool NearestPolygon(Vector3 point, float reach, uint64_t& ref, Vector3& nearest) const;

  Settings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace gw
