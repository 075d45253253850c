/*
 * Drives a PathCorridor directly over small navmeshes, without a crowd. Reset puts it on a
 * polygon, SetPath gives it the polygons to the goal, MoveStart shifts its position as far as the
 * mesh allows, and FindCorners lists the next turning points. The tests check that corners lead
 * round a wall, that moves stay on the mesh and follow its height, and that a corridor without a
 * polygon stays still.
 */
#include "engine/nav/internal/PathCorridor.h"

#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/nav/TestNavMesh.h"

using engine::Vec3;
using engine::nav_internal::PathCorridor;
using nav_test::TestNavMesh;

namespace {

// A corridor with its polygon storage.
struct StoredCorridor {
  // The corridor works in the vector's memory, so polys must never be resized and must outlive it.
  // Being declared first, it is destroyed last.
  StoredCorridor() { corridor.UseStorage(polys.data()); }
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(PathCorridor::kMaxPolys);
  PathCorridor corridor;
};

class PathCorridorTest : public ::testing::Test {
 protected:
  // A 30 x 30 field with a wall across the middle (x = 0, z from -10 to 10).
  void SetUp() override {
    mesh.Ground(30.f, 30.f);
    mesh.Wall({0.f, 1.f, 0.f}, {1.f, 2.f, 20.f});
    mesh.Build();
  }

  // Both ends are snapped to the mesh by PolyAt, and Reset comes before SetPath so that the path
  // begins where the corridor stands. A failed ASSERT here leaves only this helper, not the test
  // that called it.
  void Start(Vec3 from, Vec3 to) {
    float start[3];
    corridor.Reset(mesh.PolyAt(from, start), start);
    dtPolyRef path[PathCorridor::kMaxPolys];
    const int count = mesh.FindPath(from, to, path, PathCorridor::kMaxPolys);
    ASSERT_GT(count, 0);
    float end[3];
    mesh.PolyAt(to, end);
    corridor.SetPath(end, path, count);
  }

  // The point is only a wish: the corridor may stop short of it or slide, so tests read Pos()
  // afterwards.
  void MoveTo(Vec3 p) {
    const float want[3] = {p.x, p.y, p.z};
    corridor.MoveStart(want, mesh.Query(), mesh.Filter());
  }

  Vec3 Pos() const { return {corridor.Position()[0], corridor.Position()[1], corridor.Position()[2]}; }

  TestNavMesh mesh;
  StoredCorridor stored;
  PathCorridor& corridor = stored.corridor;
};

TEST_F(PathCorridorTest, CornersLeadRoundTheWallThenToTheEnd) {
  Start({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  float verts[3 * 3];
  unsigned char flags[3];
  int n = corridor.FindCorners(verts, flags, 3, mesh.Query());
  ASSERT_GE(n, 1);
  // The first corner is at an end of the wall, not the goal.
  EXPECT_FALSE(flags[0] & DT_STRAIGHTPATH_END);
  // Either end of the wall is equally near, hence the absolute value. The tolerance allows for the
  // clearance the mesh keeps from the wall.
  EXPECT_NEAR(std::fabs(verts[2]), 10.f, 1.f);
  EXPECT_NEAR(verts[0], 0.f, 1.5f);

  // Walking from corner to corner gets there without crossing the wall.
  int corners = 0;
  // Both loops are bounded, so a corridor that gets stuck fails the checks below instead of
  // hanging.
  while (n > 0 && !(flags[0] & DT_STRAIGHTPATH_END) && corners < 6) {
    const Vec3 corner{verts[0], verts[1], verts[2]};
    for (int i = 0; i < 200 && Vec3::Distance(Pos().Flat(), corner.Flat()) > 0.02f; ++i) {
      const Vec3 to = (corner - Pos()).Flat();
      // The last step is cut to the distance left, or the walk would overshoot and swing about the
      // corner.
      MoveTo(Pos() + to.Normalized() * std::fmin(0.25f, to.Length()));
      EXPECT_FALSE(std::fabs(Pos().x) < 0.5f && std::fabs(Pos().z) < 10.f) << "inside the wall";
    }
    ++corners;
    n = corridor.FindCorners(verts, flags, 3, mesh.Query());
  }
  EXPECT_GE(corners, 1);
  ASSERT_GE(n, 1);
  EXPECT_TRUE(flags[0] & DT_STRAIGHTPATH_END);
  EXPECT_NEAR(verts[0], 5.f, 0.01f);
  EXPECT_NEAR(verts[2], 0.f, 0.01f);
}

TEST_F(PathCorridorTest, MovesSlideAlongWallsAndNeverLeaveTheMesh) {
  Start({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  // Straight into the wall, a little sideways: stopped at its face, slid along.
  for (int i = 0; i < 40; ++i) MoveTo(Pos() + Vec3{0.5f, 0.f, 0.1f});
  // The wall's face is at x = -0.5, and the position must stay on the near side of it.
  EXPECT_LT(Pos().x, -0.5f);
  EXPECT_GT(Pos().x, -1.5f);
  // The 40 moves ask for 4 m sideways; at least half must survive the sliding.
  EXPECT_GT(Pos().z, 2.f);
  // Off the field's edge: held inside.
  for (int i = 0; i < 40; ++i) MoveTo(Pos() + Vec3{-1.f, 0.f, 0.f});
  EXPECT_GT(Pos().x, -15.f);
  // The first polygon must keep up with the position, since later moves and corners start from it.
  EXPECT_EQ(corridor.FirstPoly(), mesh.PolyAt(Pos()));
}

TEST(PathCorridorHeightTest, FollowsSlopesAndLevelGround) {
  TestNavMesh mesh;
  // Level from x = -10 to 0, then a ramp rising 2 over the next 10.
  mesh.Geometry().AddQuad({-10.f, 0.f, -5.f}, {0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, {-10.f, 0.f, 5.f}, true);
  mesh.Geometry().AddQuad({0.f, 0.f, -5.f}, {10.f, 2.f, -5.f}, {10.f, 2.f, 5.f}, {0.f, 0.f, 5.f}, true);
  mesh.Build();
  StoredCorridor stored;
  PathCorridor& corridor = stored.corridor;
  float start[3];
  corridor.Reset(mesh.PolyAt({-8.f, 0.f, 0.f}, start), start);
  const float level = start[1];  // the navmesh floats a voxel or so above the ground
  for (int i = 0; i < 64; ++i) {
    const float* p = corridor.Position();
    // The wish keeps the old height, so any climb comes from the corridor reading the mesh. 64
    // moves of 0.25 lead from x = -8 to about 8.
    const float want[3] = {p[0] + 0.25f, p[1], p[2]};
    corridor.MoveStart(want, mesh.Query(), mesh.Filter());
    const float x = corridor.Position()[0];
    // The ramp rises 2 over 10, or 0.2 a metre: at x = 5 the height should be level + 1.
    const float expected = level + (x <= 0.f ? 0.f : 0.2f * x);
    ASSERT_NEAR(corridor.Position()[1], expected, 0.25f) << "at x " << x;
  }
  EXPECT_GT(corridor.Position()[0], 6.f);
  EXPECT_GT(corridor.Position()[1], level + 1.f);
}

TEST(PathCorridorOffMeshTest, AnOffMeshCorridorStaysPut) {
  TestNavMesh mesh;
  mesh.Ground(10.f, 10.f);
  mesh.Build();
  StoredCorridor stored;
  PathCorridor& corridor = stored.corridor;
  const float at[3] = {50.f, 0.f, 50.f};
  // Polygon 0 is Detour's null reference, so there is no surface to move along and the position is
  // kept as given.
  corridor.Reset(0, at);
  const float want[3] = {51.f, 0.f, 50.f};
  corridor.MoveStart(want, mesh.Query(), mesh.Filter());
  EXPECT_EQ(corridor.Position()[0], 50.f);
  float verts[9];
  unsigned char flags[3];
  EXPECT_EQ(corridor.FindCorners(verts, flags, 3, mesh.Query()), 0);
}

}  // namespace
