// M_NARU5 "５になるすう(マス)", grade 1: the numbers that make 5, in the grid run (grid_run.h).
// Each cell shows a column number b (0 to 5) and asks for 5 - b; no row numbers.
//
// Departures from the arithmetic grids: a run of 120 seconds (the bar still runs to 240); runs
// of six cells from a shuffle of six; the column numbers printed plainly; the hint's five circles.
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 6, .run_length = 6, .offset = -1, .row_numbers = false};

}  // namespace

const GridUnit kMNaru5{
    .title = " ５になるすう(マス)",
    .caption = "「５になるすう」",
    .time_limit = 120,
    .work_area = {{12, 231, 812, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_plain_column_numbers,
    .problem =
        [](const GridCell& c) {
          print_problem(c, 3 * c.k + 3, {{"5 －", 6}, {c.value, c.row_colour}});
        },
    .expected = [](const GridCell& c) { return 5 - c.value; },
    .hint = [](const GridCell& c, double typed) { circles_hint(c, typed, 5); },
};

}  // namespace addsub

void M_NARU5T() { addsub::grid_prepare(addsub::kMNaru5); }

void M_NARU5M() { addsub::grid_run(addsub::kMNaru5); }

}  // namespace pk
