/*
 * Checks the grid's square queries against a plain scan over all points. A grid is filled by
 * Clear, Add and Build in that order, and ForEachNear then hands the items of nearby cells to a
 * callback. Each item's id is its index in the point list, which lets the checks look up where a
 * reported item really lies and count how often it came.
 */
#include "engine/nav/internal/AgentGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using engine::nav_internal::AgentGrid;

namespace {

struct Point {
  float x;
  float z;
};

// The fixed seed makes a failing run repeat exactly.
std::vector<Point> RandomPoints(int count, float half, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coord(-half, half);
  std::vector<Point> points(static_cast<std::size_t>(count));
  for (Point& p : points) p = {coord(random), coord(random)};
  return points;
}

void Fill(AgentGrid& grid, const std::vector<Point>& points) {
  grid.Clear();
  for (std::size_t i = 0; i < points.size(); ++i) grid.Add(static_cast<int>(i), points[i].x, points[i].z);
  grid.Build();
}

// Every query must see each item of its square exactly once, and nothing
// from beyond the cells the square touches, however the cells share buckets.
void ExpectQueriesMatchBruteForce(const AgentGrid& grid, const std::vector<Point>& points, unsigned seed) {
  // Centres reach out to 22 while the points end at 20, so squares hanging over the edge of the
  // filled area, or wholly outside it, are tried too.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coord(-22.f, 22.f);
  for (float range : {0.3f, 1.f, 2.5f}) {
    for (int q = 0; q < 60; ++q) {
      const Point at{coord(random), coord(random)};
      std::vector<int> seen(points.size(), 0);
      grid.ForEachNear(at.x, at.z, range, [&](const AgentGrid::Item& item) {
        ++seen[static_cast<std::size_t>(item.id)];
        EXPECT_EQ(item.x, points[static_cast<std::size_t>(item.id)].x);
        // Whole cells are reported, so an item may lie outside the square by up to one cell: with
        // range 0.3 and cells of 1.5, up to 1.8 from the centre.
        EXPECT_LE(std::fabs(item.x - at.x), range + grid.CellSize());
        EXPECT_LE(std::fabs(item.z - at.z), range + grid.CellSize());
      });
      for (std::size_t i = 0; i < points.size(); ++i) {
        const bool inside = std::fabs(points[i].x - at.x) <= range && std::fabs(points[i].z - at.z) <= range;
        EXPECT_LE(seen[i], 1) << "item " << i << " reported twice";
        // Items just outside the square may be reported or left out; only those inside it are
        // required.
        if (inside) {
          EXPECT_EQ(seen[i], 1) << "item " << i << " missed, range " << range;
        }
      }
    }
  }
}

TEST(AgentGridTest, QueriesFindEveryItemOfTheirSquareOnce) {
  const std::vector<Point> points = RandomPoints(600, 20.f, 1);
  // Fine cells over a table sized for few items: one query spans hundreds of
  // cells, many of them sharing a bucket.
  AgentGrid crowded(0.25f, 1);
  Fill(crowded, points);
  ExpectQueriesMatchBruteForce(crowded, points, 2);

  // The opposite case: a 5 m square touches only 4 or 5 cells a side, and the table is far larger
  // than the number of items.
  AgentGrid roomy(1.5f, 4096);
  Fill(roomy, points);
  ExpectQueriesMatchBruteForce(roomy, points, 3);
}

TEST(AgentGridTest, RebuildingForgetsWhereItemsWere) {
  AgentGrid grid(1.f, 16);
  Fill(grid, {{0.f, 0.f}, {5.f, 5.f}});
  Fill(grid, {{-5.f, -5.f}});
  std::vector<int> near;
  grid.ForEachNear(0.f, 0.f, 1.f, [&](const AgentGrid::Item& item) { near.push_back(item.id); });
  EXPECT_TRUE(near.empty());
  grid.ForEachNear(-5.f, -5.f, 0.5f, [&](const AgentGrid::Item& item) { near.push_back(item.id); });
  // The first query left the list empty, so this also shows that the item came just once.
  EXPECT_EQ(near, std::vector<int>{0});

  // Building with no items is allowed and must leave nothing of the former fill behind.
  grid.Clear();
  grid.Build();
  int any = 0;
  grid.ForEachNear(-5.f, -5.f, 3.f, [&](const AgentGrid::Item&) { ++any; });
  EXPECT_EQ(any, 0);
}

}  // namespace
