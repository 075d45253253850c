/*
 * Turns a soup of walkable and blocking triangles into a Detour navmesh of one tile. AddQuad and
 * AddBox fill the vertex, index and walkable arrays and widen the bounds; BuildNavMesh lays a cell
 * grid over those bounds, runs the Recast stages through BuildPolyMesh and packs the polygon and
 * detail meshes for Detour. The stages build on one another, so their order is fixed, and a failed
 * one logs its name and ends the build with a null mesh.
 */
#include "engine/nav/internal/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::nav_internal {
namespace {

// Detour's query filter passes only polygons that share a flag bit with it, so a walkable polygon
// left at zero could not be entered.
constexpr unsigned short kWalkFlag = 1;

// Recast's rasteriser gives a face lying exactly on a cell edge the cell
// beyond it, but only on the +x and +z sides. A box with round-numbered
// faces thus blocked one cell more on those sides, and a field laid out
// symmetric about its middle got a lopsided navmesh. Pulled in this far, a
// box blocks exactly the cells it covers.
constexpr float kObstacleInset = 1e-3f;

Vec3 InsetHalfAxis(Vec3 halfAxis) {
  const float length = halfAxis.Length();
  // Leaves tiny axes alone, which also keeps a zero length out of the division. Longer ones keep
  // their direction: a length of 0.5 is scaled by 0.499 / 0.5 = 0.998.
  if (length <= 2.f * kObstacleInset) return halfAxis;
  return halfAxis * ((length - kObstacleInset) / length);
}

// A whole number of cells either side of the geometry's middle: the cell
// edges then lie alike on both halves of a field, and so does the navmesh.
// (Cells counted from one end left the last one partial, and the whole mesh
// stood a few centimetres off the field's middle.)
void CentreGridOnGeometry(float min, float max, float cellSize, float& gridMin, float& gridMax) {
  const float middle = (min + max) * 0.5f;
  // Rounding up keeps the geometry inside: 0 to 10.1 with cells of 0.25 gives 5.05 / 0.25 = 20.2,
  // so 21 cells a side and a grid from -0.2 to 10.3.
  const float half = std::ceil((max - min) * 0.5f / cellSize) * cellSize;
  gridMin = middle - half;
  gridMax = middle + half;
}

void FreeNavMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }

struct RecastParts {
  rcContext context{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* mesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Runs on every way out of BuildNavMesh, so a failing stage needs no cleanup of its own;
  // Recast's free functions accept null.
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

bool Fail(const char* what) {
  Log::Error(fmt::format("Navmesh build failed: {}", what));
  return false;
}

bool BuildPolyMesh(const NavGeometry& g, const rcConfig& cfg, RecastParts& r) {
  r.solid = rcAllocHeightfield();
  if (!r.solid ||
      !rcCreateHeightfield(&r.context, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return Fail("heightfield");
  }
  const int triCount = static_cast<int>(g.triangles.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&r.context, cfg.walkableSlopeAngle, g.vertices.data(),
                          static_cast<int>(g.vertices.size() / 3), g.triangles.data(), triCount, areas.data());
  for (int i = 0; i < triCount; ++i) {
    // Recast marks faces by slope alone, so a level obstacle face could pass as ground; the flag
    // overrules it. Null-area triangles are still rasterised, and their spans are what blocks.
    if (!g.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
  }
  if (!rcRasterizeTriangles(&r.context, g.vertices.data(), static_cast<int>(g.vertices.size() / 3), g.triangles.data(),
                            areas.data(), triCount, *r.solid, cfg.walkableClimb)) {
    return Fail("rasterisation");
  }
  // This filter can make spans walkable again, so it runs before the two that only take
  // walkability away: ledges and low headroom get the last word.
  rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);

  r.compact = rcAllocCompactHeightfield();
  if (!r.compact ||
      !rcBuildCompactHeightfield(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact)) {
    return Fail("compact heightfield");
  }
  // Eroding by the agent's radius lets path queries treat the agent as a point. It must come
  // before the regions are cut from what stays walkable.
  if (!rcErodeWalkableArea(&r.context, cfg.walkableRadius, *r.compact)) return Fail("erosion");
  if (!rcBuildDistanceField(&r.context, *r.compact)) return Fail("distance field");
  if (!rcBuildRegions(&r.context, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");
  r.contours = rcAllocContourSet();
  if (!r.contours ||
      !rcBuildContours(&r.context, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) {
    return Fail("contours");
  }
  r.mesh = rcAllocPolyMesh();
  if (!r.mesh || !rcBuildPolyMesh(&r.context, *r.contours, cfg.maxVertsPerPoly, *r.mesh)) return Fail("polygons");
  r.detail = rcAllocPolyMeshDetail();
  // Samples heights from the compact heightfield, which therefore has to live until here.
  if (!r.detail || !rcBuildPolyMeshDetail(&r.context, *r.mesh, *r.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *r.detail)) {
    return Fail("detail mesh");
  }
  for (int i = 0; i < r.mesh->npolys; ++i) {
    if (r.mesh->areas[i] != RC_NULL_AREA) r.mesh->flags[i] = kWalkFlag;
  }
  return true;
}

}  // namespace

void NavGeometry::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, bool isWalkable) {
  // Vertices are not shared between quads. With 8 already stored, base is 8 and the triangles are
  // 8, 10, 9 and 8, 11, 10.
  const int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 v : {a, b, c, d}) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    // The bounds must take in every vertex: BuildNavMesh sizes its grid from them, and Recast
    // drops what lies outside the grid.
    min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
    max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
  }
  // Recast takes clockwise triangles (seen from above) as walkable faces.
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  // One entry for each of the two triangles, keeping this array in step with the index array.
  walkable.insert(walkable.end(), {static_cast<unsigned char>(isWalkable), static_cast<unsigned char>(isWalkable)});
}

void NavGeometry::AddBox(Vec3 c, Vec3 ax, Vec3 ay, Vec3 az) {
  // Only the sideways axes are pulled in; the vertical one keeps its length, so the box's height
  // is unchanged.
  ax = InsetHalfAxis(ax);
  az = InsetHalfAxis(az);
  auto corner = [&](float sx, float sy, float sz) { return c + ax * sx + ay * sy + az * sz; };
  // Every face blocks; winding does not matter for blocking spans.
  AddQuad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), false);
  AddQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(1, -1, 1), corner(1, -1, -1), false);
  AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1), false);
  AddQuad(corner(-1, -1, 1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, -1, 1), false);
  AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(-1, -1, 1), false);
  AddQuad(corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1), false);
}

std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> BuildNavMesh(const NavGeometry& g, const NavBuildSettings& s) {
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> none(nullptr, FreeNavMesh);
  // Without triangles the bounds may still hold their inverted start values, from which no grid
  // can be sized.
  if (g.Empty()) return none;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the agent in cells is never smaller or
  // nimbler than asked. With the default settings a radius of 0.4 / 0.25 = 1.6 becomes 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = 0;  // long edges: fewer polygons, shorter corridors to string-pull
  cfg.maxSimplificationError = 1.3f;
  // Both areas count cells: at a cell size of 0.25, 64 cells cover 4 square units and 400 cover
  // 25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  // Gives even a perfectly level field, whose min.y equals max.y, a grid with some height.
  const float pad = s.agentHeight;
  cfg.bmin[1] = g.min.y - pad;
  cfg.bmax[1] = g.max.y + pad;
  CentreGridOnGeometry(g.min.x, g.max.x, cfg.cs, cfg.bmin[0], cfg.bmax[0]);
  CentreGridOnGeometry(g.min.z, g.max.z, cfg.cs, cfg.bmin[2], cfg.bmax[2]);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastParts parts;
  if (!BuildPolyMesh(g, cfg, parts)) return none;
  if (parts.mesh->npolys == 0) {
    Fail("nothing walkable");
    return none;
  }

  // These pointers borrow the arrays owned by parts, which must outlive dtCreateNavMeshData.
  dtNavMeshCreateParams params{};
  params.verts = parts.mesh->verts;
  params.vertCount = parts.mesh->nverts;
  params.polys = parts.mesh->polys;
  params.polyAreas = parts.mesh->areas;
  params.polyFlags = parts.mesh->flags;
  params.polyCount = parts.mesh->npolys;
  params.nvp = parts.mesh->nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  // Polygon vertices are stored in cells counted from the mesh's own bmin, so its bounds have to
  // go along with them.
  std::memcpy(params.bmin, parts.mesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, parts.mesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Fail("detour data (too many vertices for one tile?)");
    return none;
  }
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), FreeNavMesh);
  // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it is ours, so
  // the failing path frees it.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Fail("detour init");
    return none;
  }
  return mesh;
}

}  // namespace engine::nav_internal
