#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr unsigned short kWalkFlag = 1;

// Owners for Recast's intermediate results.
struct RecastBuild {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastBuild() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// A box as twelve triangles, wound so that Recast's normal (v1 - v0) x (v2 - v0) points out.
void AppendBox(const WorldShape& box, std::vector<float>& verts, std::vector<int>& tris) {
  Vector3 axes[3] = {box.rotation * Vector3::Right() * box.halfExtents.x,
                     box.rotation * Vector3::Up() * box.halfExtents.y,
                     box.rotation * Vector3::Forward() * box.halfExtents.z};
  int base = static_cast<int>(verts.size() / 3);
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = box.center + axes[0] * ((i & 1) ? 1.0f : -1.0f) +
                 axes[1] * ((i & 2) ? 1.0f : -1.0f) + axes[2] * ((i & 4) ? 1.0f : -1.0f);
    verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z});
  }
  // Each face: the corner indices of a quad, in order round it.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& face : kFaces) {
    Vector3 faceCenter = (corners[face[0]] + corners[face[2]]) * 0.5f;
    Vector3 n = Vector3::Cross(corners[face[1]] - corners[face[0]],
                               corners[face[2]] - corners[face[0]]);
    bool flip = Vector3::Dot(n, faceCenter - box.center) < 0;
    int a = face[0], b = flip ? face[3] : face[1], c = face[2], d = flip ? face[1] : face[3];
    tris.insert(tris.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
  }
}

}  // namespace

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<WorldShape>& boxes,
                                        const Settings& settings, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<NavMesh> {
    if (error) *error = why;
    return nullptr;
  };
  std::vector<float> verts;
  std::vector<int> tris;
  for (const WorldShape& box : boxes)
    if (box.kind == WorldShape::Kind::Box) AppendBox(box, verts, tris);
  if (tris.empty()) return fail("no solid geometry to walk on");
  int vertCount = static_cast<int>(verts.size() / 3), triCount = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += settings.agentHeight;  // room to stand on the highest top
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext context(false);
  RecastBuild build;
  if (!rcCreateHeightfield(&context, *build.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                           cfg.cs, cfg.ch))
    return fail("the level is too large to build a navigation mesh for");
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(),
                          triCount, areas.data());
  if (!rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(),
                            triCount, *build.solid, cfg.walkableClimb))
    return fail("the geometry could not be rasterized");
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *build.solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *build.solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *build.solid);
  if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *build.solid,
                                 *build.compact) ||
      !rcErodeWalkableArea(&context, cfg.walkableRadius, *build.compact) ||
      !rcBuildDistanceField(&context, *build.compact) ||
      !rcBuildRegions(&context, *build.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&context, *build.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                       *build.contours) ||
      !rcBuildPolyMesh(&context, *build.contours, cfg.maxVertsPerPoly, *build.polys) ||
      !rcBuildPolyMeshDetail(&context, *build.polys, *build.compact, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *build.detail))
    return fail("the navigation mesh could not be built");
  rcPolyMesh& pm = *build.polys;
  if (pm.npolys == 0) return fail("nowhere in the level is wide and high enough to walk");
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = build.detail->meshes;
  params.detailVerts = build.detail->verts;
  params.detailVertsCount = build.detail->nverts;
  params.detailTris = build.detail->tris;
  params.detailTriCount = build.detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  std::copy(pm.bmin, pm.bmin + 3, params.bmin);
  std::copy(pm.bmax, pm.bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return fail("the navigation mesh has too many vertices for one tile");

  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = settings;
  nav->mesh_ = dtAllocNavMesh();
  if (dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the navigation mesh could not be loaded");
  }
  nav->query_ = dtAllocNavMeshQuery();
  if (dtStatusFailed(nav->query_->init(nav->mesh_, 2048)))
    return fail("the navigation mesh cannot be queried");
  return nav;
}

std::optional<Vector3> NavMesh::ClosestPoint(Vector3 point, float reach) const {
  float extents[3] = {reach, reach + 1, reach};
  float center[3] = {point.x, point.y, point.z};
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
    return std::nullopt;
  Vector3 found{nearest[0], nearest[1], nearest[2]};
  // The query box is square; keep the reach round.
  if (Vector3(found.x - point.x, 0, found.z - point.z).Length() > reach + 1e-3f)
    return std::nullopt;
  return found;
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to) const {
  float extents[3] = {0.6f, 1.6f, 0.6f};
  float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
  dtQueryFilter filter;
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  query_->findNearestPoly(start, extents, &filter, &startRef, startPos);
  query_->findNearestPoly(end, extents, &filter, &endRef, endPos);
  if (!startRef || !endRef) return {};
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  dtStatus status =
      query_->findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != endRef) return {};
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(startPos, endPos, polys, polyCount, corners, nullptr,
                                              nullptr, &cornerCount, kMaxPathPolys)))
    return {};
  std::vector<Vector3> path;
  for (int i = 0; i < cornerCount; ++i)
    path.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return path;
}

std::vector<std::array<Vector3, 3>> NavMesh::Triangles() const {
  std::vector<std::array<Vector3, 3>> out;
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(j)) * 4];
        std::array<Vector3, 3> corners;
        for (int k = 0; k < 3; ++k) {
          const float* v = tri[k] < poly.vertCount
                               ? &tile->verts[poly.verts[tri[k]] * 3]
                               : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          corners[static_cast<size_t>(k)] = {v[0], v[1], v[2]};
        }
        out.push_back(corners);
      }
    }
  }
  return out;
}

size_t NavMesh::polygonCount() const {
  size_t count = 0;
  for (int t = 0; t < mesh_->getMaxTiles(); ++t)
    if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(t); tile && tile->header)
      count += static_cast<size_t>(tile->header->polyCount);
  return count;
}

}  // namespace gw
