#pragma once
#include <DetourNavMesh.h>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav_internal {

// The polygons from an agent's position to the end of its path, kept up to
// date as the agent moves: what dtPathCorridor keeps, but with the polygons
// in storage the owner hands it, so a crowd keeps every corridor's small,
// often read part in one dense array and all their polygons in another, and
// grows both without re-planning. A move that stays inside the first polygon,
// by far the most common one on our large polygons, skips the surface walk.
class PathCorridor {
 public:
  static constexpr int kMaxPolys = 256;

  // Where the polygons live: room for kMaxPolys, owned by the caller and
  // handed again whenever it moves (its contents are kept).
  void UseStorage(dtPolyRef* storage) { m_polys = storage; }

  // A corridor of the one polygon `poly` (0: off the navmesh) at `pos`.
  void Reset(dtPolyRef poly, const float* pos);
  // Takes a planned path that starts at FirstPoly() and ends at `end`.
  void SetPath(const float* end, const dtPolyRef* polys, int count);
  // Walks the position toward `want` over the navmesh, sliding along walls,
  // and keeps it on the surface's height.
  void MoveStart(const float* want, const dtNavMeshQuery& query, const dtQueryFilter& filter);
  // The next corners of the string-pulled path, nearest first, at most
  // `maxCorners - 1` (one slot is used while searching). Returns the count.
  int FindCorners(float* verts, unsigned char* flags, int maxCorners, const dtNavMeshQuery& query) const;

  dtPolyRef FirstPoly() const { return m_count > 0 ? m_first : 0; }
  const float* Position() const { return m_pos; }
  const float* End() const { return m_end; }

 private:
  bool InsideFirstPoly(const float* point, const dtNavMesh& mesh) const;
  void KeepOnSurface(const dtNavMeshQuery& query);

  float m_pos[3] = {0.f, 0.f, 0.f};
  float m_end[3] = {0.f, 0.f, 0.f};
  int m_count = 0;
  dtPolyRef m_first = 0;      // m_polys[0], kept here to spare a visit to the storage
  dtPolyRef m_levelPoly = 0;  // the polygon m_levelHeight belongs to
  float m_levelHeight = 0.f;  // NaN: not level
  dtPolyRef* m_polys = nullptr;
};

}  // namespace engine::nav_internal
