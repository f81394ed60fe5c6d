// M_TESTG: a grid unit for the tests until the grid units land. Its run takes the seconds and
// counts the right cells the test asks for, and passes.
#pragma once

namespace pk {

struct TestGridRun {
  int seconds = 61;
  int right_cells = 16;
  int runs = 0;      // runs so far
  int last_set = 0;  // Selection of the last run
};
extern TestGridRun test_grid_run;

void M_TESTGT();
void M_TESTGM();

}  // namespace pk
