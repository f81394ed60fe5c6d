// One area of TANI6's population-density map (defined in Tani6.cpp), reached by the unit and by
// bench/bench_density_map: the area's squares of 1 k㎡ in a dotted frame, and one dot of
// inhabitant at a random point of it, counted on row 2 as it is drawn.
#pragma once

namespace pk::measure {

struct DensityArea {
  int index = 1;  // 1 (left, blue text) or 2 (right, maroon text)
  int width = 1;  // in squares of 60 px
  int height = 1;
  int population = 0;
};
void draw_density_area(const DensityArea& area);

}  // namespace pk::measure
