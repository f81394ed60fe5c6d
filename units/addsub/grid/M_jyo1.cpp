// M_JYO1 "わりざん (マス)", grade 3: division without remainder in the grid run (grid_run.h).
// Each row has a divisor d (1 to 9, from its row number a: (a MOD 9) + 1); each cell shows the
// dividend d x b above it and asks for b (0 to 9).
//
// Departures from the arithmetic grids: the grid one row higher (rows 2 to 5); the header shows
// the dividends and the divisor stands at the left of the row from the row's start; the hint is a
// picture of blocks.
#include "drill_common/shapes.h"
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 10, .run_length = 10, .offset = -1, .row_numbers = true};

int divisor(const GridCell& c) { return c.row_number % 9 + 1; }

void start_row(const GridValues& v, const GridCell& c) {
  show_column_multiples(v, c, divisor(c));
  show_row_number(c, divisor(c));
}

// The dividend as b columns of d lime blocks, then v columns of them framed in the colour of the
// try.
void hint(const GridCell& c, double typed) {
  const int d = divisor(c);
  const int b = c.value;
  for (int column = 0; column < b; ++column) {
    for (int level = 0; level < d; ++level) block(column, level, 9);
  }
  thick_box(72, 372, 72 + 48 * static_cast<int>(round_whole(typed)), 367 - 15 * d,
            attempt_colour());
}

}  // namespace

const GridUnit kMJyo1{
    .title = "  わりざん (マス)",
    .caption = "「わり算」",
    .r0 = 1,
    .work_area = {{12, 198, 532, 372}, {520, 198, 580, 248}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = start_row,
    .problem =
        [](const GridCell& c) {
          const int d = divisor(c);
          print_problem(c, 3 * c.k + 2, {{d * c.value, c.row_colour}});
          print_inks(3 * c.k + 5, c.r0 + 5, {{"÷", 6}, {d, 7}});
        },
    .expected = [](const GridCell& c) { return c.value; },
    .hint = hint,
};

}  // namespace addsub

void M_JYO1T() { addsub::grid_prepare(addsub::kMJyo1); }

void M_JYO1M() { addsub::grid_run(addsub::kMJyo1); }

}  // namespace pk
