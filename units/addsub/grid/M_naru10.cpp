// M_NARU10 "10になるすう(マス)", grade 1: the numbers that make 10, in the grid run (grid_run.h).
// Each cell shows a column number b (1 to 10) and asks for 10 - b; every row holds each of 1 to
// 10 once; no row numbers.
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 10, .run_length = 10, .offset = 0, .row_numbers = false};

}  // namespace

const GridUnit kMNaru10{
    .title = " 10になるすう(マス)",
    .caption = "「10になるすう」",
    .work_area = {{12, 231, 812, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .problem =
        [](const GridCell& c) {
          print_problem(c, 3 * c.k + 1, {{" 10 －", 6}, {c.value, c.row_colour}});
        },
    .expected = [](const GridCell& c) { return 10 - c.value; },
    .hint = [](const GridCell& c, double typed) { circles_hint(c, typed, 10); },
};

}  // namespace addsub

void M_NARU10T() { addsub::grid_prepare(addsub::kMNaru10); }

void M_NARU10M() { addsub::grid_run(addsub::kMNaru10); }

}  // namespace pk
