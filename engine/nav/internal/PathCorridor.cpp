#include "engine/nav/internal/PathCorridor.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::nav_internal {
namespace {

constexpr int kMaxVisited = 16;
constexpr float kMinCornerDistance = 0.01f;  // closer corners count as reached
constexpr float kFlatTolerance = 1e-3f;

// The height of a level polygon (all its outline and detail vertices at one
// height), or NaN when it slopes or bends.
float LevelHeight(const dtMeshTile& tile, const dtPoly& poly) {
  const float y = tile.verts[poly.verts[0] * 3 + 1];
  for (int i = 1; i < poly.vertCount; ++i) {
    if (std::fabs(tile.verts[poly.verts[i] * 3 + 1] - y) > kFlatTolerance) return std::nanf("");
  }
  const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
  for (unsigned i = 0; i < detail.vertCount; ++i) {
    if (std::fabs(tile.detailVerts[(detail.vertBase + i) * 3 + 1] - y) > kFlatTolerance) return std::nanf("");
  }
  return y;
}

}  // namespace

void PathCorridor::Reset(dtPolyRef poly, const float* pos) {
  dtVcopy(m_pos, pos);
  dtVcopy(m_end, pos);
  m_polys[0] = poly;
  m_first = poly;
  m_count = 1;
}

void PathCorridor::SetPath(const float* end, const dtPolyRef* polys, int count) {
  count = std::clamp(count, 0, kMaxPolys);
  dtVcopy(m_end, end);
  std::memcpy(m_polys, polys, sizeof(dtPolyRef) * static_cast<std::size_t>(count));
  m_count = count;
  m_first = count > 0 ? m_polys[0] : 0;
}

bool PathCorridor::InsideFirstPoly(const float* point, const dtNavMesh& mesh) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  mesh.getTileAndPolyByRefUnsafe(m_first, &tile, &poly);
  float verts[DT_VERTS_PER_POLYGON * 3];
  const int n = poly->vertCount;
  for (int i = 0; i < n; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  return dtPointInPolygon(point, verts, n);
}

// Most of a battlefield is level: remember the first polygon's height while
// it stays first instead of asking the detail mesh on every move.
void PathCorridor::KeepOnSurface(const dtNavMeshQuery& query) {
  if (m_levelPoly != m_first) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m_levelPoly = m_first;
    m_levelHeight = dtStatusSucceed(query.getAttachedNavMesh()->getTileAndPolyByRef(m_levelPoly, &tile, &poly))
                        ? LevelHeight(*tile, *poly)
                        : std::nanf("");
  }
  if (!std::isnan(m_levelHeight)) {
    m_pos[1] = m_levelHeight;
    return;
  }
  float h = m_pos[1];
  query.getPolyHeight(m_first, m_pos, &h);
  m_pos[1] = h;
}

void PathCorridor::MoveStart(const float* want, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
  if (m_count == 0 || !m_first) return;
  if (InsideFirstPoly(want, *query.getAttachedNavMesh())) {
    dtVcopy(m_pos, want);
    KeepOnSurface(query);
    return;
  }
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  if (dtStatusFailed(query.moveAlongSurface(m_first, m_pos, want, &filter, result, visited, &nvisited, kMaxVisited))) {
    return;
  }
  m_count = dtMergeCorridorStartMoved(m_polys, m_count, kMaxPolys, visited, nvisited);
  m_first = m_polys[0];
  dtVcopy(m_pos, result);
  KeepOnSurface(query);
}

int PathCorridor::FindCorners(float* verts, unsigned char* flags, int maxCorners, const dtNavMeshQuery& query) const {
  if (m_count == 0 || !m_first) return 0;
  dtPolyRef refs[8];
  maxCorners = std::min(maxCorners, 8);
  int n = 0;
  query.findStraightPath(m_pos, m_end, m_polys, m_count, verts, flags, refs, &n, maxCorners);
  // The first point is where the agent stands; drop it and anything as near.
  int first = 0;
  while (first < n && !(flags[first] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
         dtVdist2DSqr(&verts[first * 3], m_pos) <= kMinCornerDistance * kMinCornerDistance) {
    ++first;
  }
  n -= first;
  if (first > 0 && n > 0) {
    std::memmove(verts, verts + first * 3, sizeof(float) * 3 * static_cast<std::size_t>(n));
    std::memmove(flags, flags + first, static_cast<std::size_t>(n));
  }
  // Past an off-mesh link the path is the link's business.
  for (int i = 0; i < n; ++i) {
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
  }
  return n;
}

}  // namespace engine::nav_internal
