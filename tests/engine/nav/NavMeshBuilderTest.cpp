#include "engine/nav/internal/NavMeshBuilder.h"

#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include "tests/engine/nav/TestNavMesh.h"

using engine::Vec3;
using nav_test::TestNavMesh;

namespace {

// How far from `from` a straight walk towards `to` is stopped by the navmesh's edge.
float WalkableReach(const TestNavMesh& mesh, Vec3 from, Vec3 to) {
  float start[3];
  const dtPolyRef ref = mesh.PolyAt(from, start);
  EXPECT_NE(ref, 0u);
  const float end[3] = {to.x, start[1], to.z};
  float t = 0.f;
  float normal[3];
  dtPolyRef path[16];
  int count = 0;
  const_cast<TestNavMesh&>(mesh).Query().raycast(ref, start, end, &mesh.Filter(), &t, normal, path, &count, 16);
  return t * (to - from).Length();
}

// A wall whose faces lie on cell edges (the field's cells are 0.25 m from
// its corner) keeps agents as far off on every side: once it blocked one
// cell more on the +x and +z sides, and a field laid out the same from
// either end played differently from each.
TEST(NavMeshBuilderTest, AWallOnCellEdgesIsKeptClearOfEquallyOnEverySide) {
  TestNavMesh mesh;
  mesh.Ground(40.f, 50.f);
  mesh.Wall({0.f, 1.f, 0.f}, {6.f, 2.f, 1.f});
  mesh.Build();
  struct Probe {
    const char* side;
    Vec3 from;
    Vec3 to;
    float face;  // distance from `from` to the wall's face
  };
  const Probe probes[] = {
      {"-z", {0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, 4.5f},
      {"+z", {0.f, 0.f, 5.f}, {0.f, 0.f, 0.f}, 4.5f},
      {"-x", {-8.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 5.f},
      {"+x", {8.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 5.f},
  };
  const float clearance = probes[0].face - WalkableReach(mesh, probes[0].from, probes[0].to);
  EXPECT_GT(clearance, 0.3f);
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.side);
    EXPECT_NEAR(probe.face - WalkableReach(mesh, probe.from, probe.to), clearance, 0.01f);
  }
}

}  // namespace

namespace {

// A field laid out alike under a half turn gets a navmesh alike under it, even
// when its width is no whole number of cells: every walk meets the walls'
// edges as far off as its half turn does. (Cells counted from one corner once
// left the mesh a few centimetres off the field's middle, and one side of every
// wall nearer than the other.)
TEST(NavMeshBuilderTest, AFieldAlikeUnderAHalfTurnGetsANavMeshAlikeUnderIt) {
  TestNavMesh mesh;
  mesh.Ground(20.2f, 30.1f);
  mesh.Wall({-4.5f, 1.f, -1.5f}, {5.f, 2.f, 1.f});
  mesh.Wall({4.5f, 1.f, 1.5f}, {5.f, 2.f, 1.f});
  mesh.Build();
  struct Walk {
    const char* name;
    Vec3 from;
    Vec3 to;
  };
  const Walk walks[] = {
      {"onto a wall's long face", {-4.5f, 0.f, -6.f}, {-4.5f, 0.f, -1.5f}},
      {"onto a wall's end", {-9.f, 0.f, -1.5f}, {-4.5f, 0.f, -1.5f}},
      {"onto its inner end", {0.f, 0.f, -1.5f}, {-4.5f, 0.f, -1.5f}},
      {"slanting onto a corner", {-9.f, 0.f, -6.f}, {-4.5f, 0.f, -1.5f}},
      {"to the field's edge", {0.f, 0.f, -6.f}, {-12.f, 0.f, -6.f}},
  };
  const auto halfTurn = [](Vec3 v) { return Vec3{-v.x, v.y, -v.z}; };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    const float reach = WalkableReach(mesh, walk.from, walk.to);
    EXPECT_LT(reach, (walk.to - walk.from).Length() - 0.3f) << "the walk must end at an edge";
    EXPECT_NEAR(WalkableReach(mesh, halfTurn(walk.from), halfTurn(walk.to)), reach, 1e-3f);
  }
}

}  // namespace
