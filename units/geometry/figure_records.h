// The figures of MENSEKI5 (defined in Menseki5.cpp, whose table holds them): ninety records in
// ten groups of nine, and which record each question of a set asks. Declared here for the test
// that guards the table.
#pragma once
#include <vector>

namespace pk::geometry {

// A point of the figure grid: x 0 to 12, y 0 to 7, at pixel (40x + 40, 40y + 140).
struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
};

struct FigureRecord {
  double area = 0;                  // in c㎡: a whole number or one ending in .5
  std::vector<GridPoint> vertices;  // along the outline, the first not repeated
  std::vector<GridPoint> path;      // the method lines, drawn on from the first vertex
};

// Record k (1 to 9) of group g (1 to 10), read from the table as the unit reads it.
FigureRecord figure_record(int group, int k);

// The record that question q of set `selection` asks, with Shuffle1 as RND0 left it.
struct RecordPlace {
  int group = 0;
  int k = 0;
  bool operator==(const RecordPlace&) const = default;
};
RecordPlace record_asked(int selection, int q);

}  // namespace pk::geometry
