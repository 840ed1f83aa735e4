/*
 * Turns box shapes into a Detour navigation mesh with Recast, and answers nearest-point and path
 * queries on it. NavMesh::Build makes triangles of the boxes, rasterizes them into a height field,
 * fills the box interiors, filters and shrinks the walkable area, and converts the resulting
 * polygons into the data of a single Detour tile. ClosestPoint and FindPath both place their
 * points on the mesh through NearestPolygon. Triangles and polygonCount read the tile data back.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Limits both the polygons and the corners of a path. A route through more polygons comes back cut
// short, and FindPath then returns an empty path.
constexpr int kMaxPathPolys = 512;
// Detour's default query filter accepts a polygon when at least one of its flag bits is set, so a
// polygon left at 0 is never found or crossed.
constexpr unsigned short kWalkFlag = 1;
// How far from the mesh the two ends of a path may be.
constexpr float kEndReach = 0.6f;

// Owners for Recast's intermediate results.
struct RecastBuild {
  // Freed by the destructor, so each early return in NavMesh::Build releases them too.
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
  // Indices count from the start of the shared vertex list. Each box adds 8 corners, so the third
  // box starts at 16.
  int base = static_cast<int>(verts.size() / 3);
  Vector3 corners[8];
  // The bits of i choose the side on each axis: i = 5 (binary 101) is the corner at +x, -y, +z.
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
    // The normal is compared with the direction from the box centre to the face, and swapping the
    // second and fourth corners reverses the winding. For an unrotated box with half extents of 1,
    // face {0, 2, 6, 4} lies at -x but its normal comes out as (4, 0, 0), pointing inwards, so it
    // is wound 0, 4, 6, 2 instead.
    Vector3 n =
        Vector3::Cross(corners[face[1]] - corners[face[0]], corners[face[2]] - corners[face[0]]);
    bool flip = Vector3::Dot(n, faceCenter - box.center) < 0;
    int a = face[0], b = flip ? face[3] : face[1], c = face[2], d = flip ? face[1] : face[3];
    tris.insert(tris.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
  }
}

// Recast rasterizes surfaces, not volumes: the floor inside a building would be walkable. Each
// box's columns are filled as solid, unwalkable spans; where a filled span ends at a walkable top
// face the two merge and the top stays walkable.
void FillSolid(const WorldShape& box, rcContext& context, rcHeightfield& field,
               int mergeThreshold) {
  float cs = field.cs, ch = field.ch;
  // The range of cells the box's bounds touch, clamped to the grid. With the field starting at 0
  // and cells of 0.5, a box starting at x = 2.6 begins in cell 5. A box outside the grid gives an
  // empty range.
  int x0 = std::max(0, static_cast<int>(std::floor((box.boundsMin.x - field.bmin[0]) / cs)));
  int x1 = std::min(field.width - 1,
                    static_cast<int>(std::floor((box.boundsMax.x - field.bmin[0]) / cs)));
  int z0 = std::max(0, static_cast<int>(std::floor((box.boundsMin.z - field.bmin[2]) / cs)));
  int z1 = std::min(field.height - 1,
                    static_cast<int>(std::floor((box.boundsMax.z - field.bmin[2]) / cs)));
  // One unit beyond the bounds on each side, so that both rays start outside the box.
  float above = box.boundsMax.y + 1, below = box.boundsMin.y - 1;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float cx = field.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
      float cz = field.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
      // The bounds of a rotated box are wider than the box, so two vertical rays through the
      // cell's centre find where it really begins and ends in this column. A column whose centre
      // misses the box is left alone.
      auto top = IntersectRay(box, {cx, above, cz}, {0, -1, 0}, above - below);
      auto bottom = IntersectRay(box, {cx, below, cz}, {0, 1, 0}, above - below);
      if (!top || !bottom) continue;
      float yMax = above - top->distance, yMin = below + bottom->distance;
      // The span is rounded outwards to whole cells and is at least one cell high. With the
      // field's bottom at 0 and cells 0.2 high, a box from 0.5 to 1.1 fills 2 to 6.
      int smin = std::clamp(static_cast<int>(std::floor((yMin - field.bmin[1]) / ch)), 0,
                            RC_SPAN_MAX_HEIGHT);
      int smax = std::clamp(static_cast<int>(std::ceil((yMax - field.bmin[1]) / ch)), smin + 1,
                            RC_SPAN_MAX_HEIGHT);
      rcAddSpan(&context, field, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax), RC_NULL_AREA, mergeThreshold);
    }
}

}  // namespace

NavMesh::~NavMesh() {
  // The query works on the mesh, so it goes first.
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
  // Shapes of other kinds add nothing to the mesh, neither as ground nor as obstacles.
  for (const WorldShape& box : boxes)
    if (box.kind == WorldShape::Kind::Box) AppendBox(box, verts, tris);
  if (tris.empty()) return fail("no solid geometry to walk on");
  int vertCount = static_cast<int>(verts.size() / 3), triCount = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlope;
  // Recast counts these in cells, rounded to the cautious side: height and radius up, climb down.
  // With cells 0.2 high, a height of 1.7 becomes 9 cells and a climb of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // The longest border edge is 12 world units, given in cells: 48 with a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so their size in the world changes with cellSize: 64 cells
  // of 0.25 by 0.25 cover 4 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most vertices Detour allows in a polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += settings.agentHeight;  // room to stand on the highest top
  // Recast rounds span tops up to whole cells from the bottom of the bounds: a floor at a whole
  // number of cells above it would come out a cell too high by rounding noise. A hair above the
  // lowest bottom, tops laid out in steps of the cell height come out where they are.
  cfg.bmin[1] += cfg.ch * 0.01f;
  // Comes after the changes to the bounds and before the height field is made, which needs the
  // width and height computed here.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext context(false);
  RecastBuild build;
  if (!rcCreateHeightfield(&context, *build.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                           cfg.cs, cfg.ch))
    return fail("the level is too large to build a navigation mesh for");
  // Zero is Recast's unwalkable area. The next call marks just the triangles that are flat enough,
  // so the steep ones keep it.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(),
                          triCount, areas.data());
  if (!rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(), triCount,
                            *build.solid, cfg.walkableClimb))
    return fail("the geometry could not be rasterized");
  // Done before the filters, which judge headroom and ledges by the spans: without the fill, a
  // box's inner floor would appear to have open space above it.
  for (const WorldShape& box : boxes)
    if (box.kind == WorldShape::Kind::Box) FillSolid(box, context, *build.solid, cfg.walkableClimb);
  // The first filter can make a span walkable, when it is a small step above a walkable one; the
  // other two only take walkability away. Run later, it could bring back spans they had removed.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *build.solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *build.solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *build.solid);
  // Each step reads what an earlier one produced, and || stops at the first failure. Eroding by
  // the agent's radius comes before the regions, so that the finished mesh shows where an agent's
  // centre may be and paths can treat the agent as a point. rcBuildRegions needs the distance
  // field.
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
  // Recast leaves the polygon flags for the caller to set, and the queries go by flags rather than
  // areas.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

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
  // Detour takes these three in world units, unlike the cell counts in cfg.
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

  // From here on the mesh and the query belong to `nav`, so a failed return frees them through the
  // destructor.
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = settings;
  nav->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over `data` and frees it with the tile. When init fails
  // the buffer still belongs to this function.
  if (dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the navigation mesh could not be loaded");
  }
  nav->query_ = dtAllocNavMeshQuery();
  // Allows a search up to 2048 nodes. One that runs out gives a partial path, which FindPath turns
  // into an empty one.
  if (dtStatusFailed(nav->query_->init(nav->mesh_, 2048)))
    return fail("the navigation mesh cannot be queried");
  return nav;
}

// Finds the polygon nearest to `point` within `reach` horizontally, with one unit more allowed up
// and down. A reach of 0.6 searches a box of half sizes 0.6, 1.6, 0.6; a hit offset by 0.6 on both
// x and z is about 0.85 away and is refused. `ref` and `nearest` are written only on success.
bool NavMesh::NearestPolygon(Vector3 point, float reach, uint64_t& ref, Vector3& nearest) const {
  float extents[3] = {reach, reach + 1, reach};
  float center[3] = {point.x, point.y, point.z};
  dtQueryFilter filter;
  dtPolyRef found = 0;
  float at[3];
  // Finding nothing is no failure to Detour: the status is a success and the reference is 0, so
  // both are tested.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &found, at)) || !found)
    return false;
  // The query box is square and finds polygons by their bounds; keep the reach round.
  if (Vector3(at[0] - point.x, 0, at[2] - point.z).Length() > reach + 1e-3f) return false;
  ref = found;
  nearest = {at[0], at[1], at[2]};
  return true;
}

std::optional<Vector3> NavMesh::ClosestPoint(Vector3 point, float reach) const {
  uint64_t ref = 0;
  Vector3 nearest;
  if (!NearestPolygon(point, reach, ref, nearest)) return std::nullopt;
  return nearest;
}

// Works in two stages: findPath gives the chain of polygons to cross, then findStraightPath pulls
// it tight into corner points. The result runs between the nearest points on the mesh, not the
// exact `from` and `to`. It is empty when an end is off the mesh or the goal cannot be reached.
std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to) const {
  uint64_t startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!NearestPolygon(from, kEndReach, startRef, start) ||
      !NearestPolygon(to, kEndReach, endRef, end))
    return {};
  float startPos[3] = {start.x, start.y, start.z}, endPos[3] = {end.x, end.y, end.z};
  dtQueryFilter filter;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  dtPolyRef first = static_cast<dtPolyRef>(startRef), last = static_cast<dtPolyRef>(endRef);
  dtStatus status =
      query_->findPath(first, last, startPos, endPos, &filter, polys, &polyCount, kMaxPathPolys);
  // For an unreachable goal Detour succeeds with a path to the closest polygon it got to, so the
  // last polygon is compared with the goal's.
  if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != last) return {};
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
    // A tile slot without a header holds no data.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links rather than surfaces and have no detail mesh to read.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int j = 0; j < detail.triCount; ++j) {
        // Detail triangles take four bytes each: three vertex indices and one byte of edge flags.
        const unsigned char* tri =
            &tile->detailTris[(detail.triBase + static_cast<unsigned>(j)) * 4];
        std::array<Vector3, 3> corners;
        for (int k = 0; k < 3; ++k) {
          // Indices below the polygon's vertex count mean its own corners; higher ones continue
          // into the tile's extra detail vertices. With 5 corners and a vertBase of 10, index 6
          // reads detail vertex 10 + 6 - 5 = 11, which starts at float 33.
          const float* v =
              tri[k] < poly.vertCount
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
  // The cast selects the const getTile, because dtNavMesh keeps its non-const overload private.
  for (int t = 0; t < mesh_->getMaxTiles(); ++t)
    if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(t);
        tile && tile->header)
      count += static_cast<size_t>(tile->header->polyCount);
  return count;
}

}  // namespace gw
