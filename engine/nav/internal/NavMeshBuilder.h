#pragma once
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"

class dtNavMesh;

namespace engine::nav_internal {

struct NavBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentHeight = 2.f;
  float agentRadius = 0.4f;  // walls are kept this far from the walkable edge
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.f;
};

// Triangle soup fed to Recast: walkable triangles and blocking ones.
struct NavGeometry {
  std::vector<float> vertices;          // x, y, z
  std::vector<int> triangles;           // three indices each
  std::vector<unsigned char> walkable;  // per triangle: 1 walkable ground, 0 obstacle
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};

  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, bool isWalkable);  // counter-clockwise from above
  void AddBox(Vec3 center, Vec3 axisX, Vec3 axisY, Vec3 axisZ);   // half axes; blocks
  bool Empty() const { return triangles.empty(); }
};

// Builds a single-tile navmesh (Recast, then Detour data). Null on failure,
// with the reason logged.
std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> BuildNavMesh(const NavGeometry& geometry,
                                                              const NavBuildSettings& settings);

}  // namespace engine::nav_internal
