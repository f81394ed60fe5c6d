// The figure table of MENSEKI5, read as the unit reads it, and which records each set asks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "state/shared_state.h"
#include "units/geometry/figure_records.h"

namespace pk::geometry {
namespace {

// Twice the outline's area by the shoelace formula.
double shoelace(const std::vector<GridPoint>& v) {
  double twice = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const GridPoint& a = v[i];
    const GridPoint& b = v[(i + 1) % v.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

bool on_grid(const GridPoint& p) {
  return p.x >= 0 && p.x <= 12 && p.y >= 0 && p.y <= 7 && !(p == GridPoint{0, 0});
}

TEST(FigureRecords, EveryRecordIsAClosedOutlineOfItsArea) {
  for (int g = 1; g <= 10; ++g) {
    for (int k = 1; k <= 9; ++k) {
      SCOPED_TRACE(::testing::Message() << "group " << g << " record " << k);
      const FigureRecord r = figure_record(g, k);
      EXPECT_GE(r.vertices.size(), 3u);
      EXPECT_LE(r.vertices.size(), 8u);
      EXPECT_LE(r.path.size(), 5u);
      EXPECT_EQ(shoelace(r.vertices), r.area);
      EXPECT_EQ(std::fmod(r.area * 2, 1), 0);  // whole or .5
      for (const GridPoint& p : r.vertices) EXPECT_TRUE(on_grid(p)) << p.x << "," << p.y;
      for (const GridPoint& p : r.path) EXPECT_TRUE(on_grid(p)) << p.x << "," << p.y;
    }
  }
}

TEST(FigureRecords, OutlinesAndMethodPaths) {
  using P = std::vector<GridPoint>;
  const FigureRecord unit_square = figure_record(1, 1);
  EXPECT_EQ(unit_square.area, 1);
  EXPECT_EQ(unit_square.vertices, (P{{5, 3}, {5, 4}, {6, 4}, {6, 3}}));
  EXPECT_TRUE(unit_square.path.empty());
  // Half of the parallelogram that the path completes.
  const FigureRecord triangle = figure_record(5, 4);
  EXPECT_EQ(triangle.area, 7.5);
  EXPECT_EQ(triangle.path, (P{{7, 2}, {8, 5}}));
  // A dart: one line from its first vertex.
  const FigureRecord dart = figure_record(9, 5);
  EXPECT_EQ(dart.vertices.size(), 4u);
  EXPECT_EQ(dart.path, (P{{9, 6}}));
  // Eight vertices, the most; the path runs round the enclosing rectangle back to the start.
  const FigureRecord octagon = figure_record(10, 8);
  EXPECT_EQ(octagon.vertices.size(), 8u);
  EXPECT_EQ(octagon.path, (P{{2, 1}, {9, 1}, {9, 7}, {2, 7}, {2, 3}}));
}

TEST(FigureRecords, RecordsEachSetAsks) {
  reset_shared_state();
  const int order[10] = {0, 4, 5, 9, 1, 3, 2, 8, 6, 7};  // Shuffle1(1) to Shuffle1(9) = 4, 5, 9 ...
  for (int i = 0; i <= 9; ++i) shared.Shuffle1[i] = static_cast<int16_t>(order[i]);
  struct Case {
    int selection;
    std::vector<RecordPlace> asked;  // questions 1, 2, 3
  };
  const Case cases[] = {
      {1, {{1, 1}, {1, 2}, {1, 3}}},   // group 1 in order
      {2, {{1, 4}, {1, 5}, {1, 9}}},   // group 1 shuffled
      {9, {{5, 1}, {5, 2}, {5, 3}}},   // triangles in order
      {15, {{7, 4}, {7, 5}, {7, 9}}},  // trapezoids shuffled
      {19, {{2, 4}, {8, 5}, {8, 9}}},  // mixed: even entries rectangles, odd ones rhombuses
      {24, {{10, 4}, {10, 5}, {10, 9}}},
      {25, {{4, 1}, {5, 1}, {9, 1}}},  // the first record of group Shuffle1(q)
      {28, {{4, 3}, {5, 3}, {9, 3}}},  // the third
      {30, {{4, 5}, {5, 5}, {9, 5}}},  // the fifth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    for (int q = 1; q <= 3; ++q) EXPECT_EQ(record_asked(c.selection, q), c.asked[q - 1]) << q;
  }
}

}  // namespace
}  // namespace pk::geometry
