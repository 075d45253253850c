#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/nav/internal/NavMeshBuilder.h"

namespace nav_test {

// A navmesh built straight from geometry, with a query over it, for testing
// the crowd's parts without an engine.
class TestNavMesh {
 public:
  TestNavMesh() = default;

  engine::nav_internal::NavGeometry& Geometry() { return m_geometry; }
  // Level ground of `sizeX` by `sizeZ` centred on the origin at height `y`.
  void Ground(float sizeX, float sizeZ, float y = 0.f) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    m_geometry.AddQuad({-hx, y, -hz}, {hx, y, -hz}, {hx, y, hz}, {-hx, y, hz}, true);
  }
  // A wall box standing on the ground: centre and full size.
  void Wall(engine::Vec3 center, engine::Vec3 size) {
    m_geometry.AddBox(center, {size.x * 0.5f, 0.f, 0.f}, {0.f, size.y * 0.5f, 0.f}, {0.f, 0.f, size.z * 0.5f});
  }

  void Build() {
    m_mesh = engine::nav_internal::BuildNavMesh(m_geometry, {});
    ASSERT_TRUE(m_mesh);
    m_query.reset(dtAllocNavMeshQuery());
    ASSERT_TRUE(dtStatusSucceed(m_query->init(m_mesh.get(), 2048)));
  }

  dtNavMeshQuery& Query() { return *m_query; }
  const dtQueryFilter& Filter() const { return m_filter; }

  dtPolyRef PolyAt(engine::Vec3 p, float* nearest = nullptr) const {
    const float pos[3] = {p.x, p.y, p.z};
    const float extents[3] = {2.f, 4.f, 2.f};
    float scratch[3];
    dtPolyRef ref = 0;
    m_query->findNearestPoly(pos, extents, &m_filter, &ref, nearest ? nearest : scratch);
    return ref;
  }

  // Fills `path` with the polygons of the shortest path and returns how many.
  int FindPath(engine::Vec3 from, engine::Vec3 to, dtPolyRef* path, int maxPath) const {
    float start[3];
    float end[3];
    const dtPolyRef a = PolyAt(from, start);
    const dtPolyRef b = PolyAt(to, end);
    int count = 0;
    m_query->findPath(a, b, start, end, &m_filter, path, &count, maxPath);
    return count;
  }

 private:
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };

  engine::nav_internal::NavGeometry m_geometry;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> m_mesh{nullptr, [](dtNavMesh* m) { dtFreeNavMesh(m); }};
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_query;
  dtQueryFilter m_filter;
};

}  // namespace nav_test
