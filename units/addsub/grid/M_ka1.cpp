// M_KA1 "たしざん１ (マス)", grade 2: sums within 10 in the grid run (grid_run.h). Each cell asks
// for its row number a plus its column number b (0 to 9).
//
// Departures from the arithmetic grids: a row number that would make the sum more than 9 is
// lowered for that cell alone to a random number from 0 to 9 - b, and that number is shown.
#include "platform/clock.h"
#include "platform/random.h"
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 10, .run_length = 10, .offset = -1, .row_numbers = true};

void show_row(GridCell& c) {
  if (c.row_number + c.value > 9) {
    seed_random(timer_seconds());
    c.row_number = static_cast<int>(round_whole(random_times(9 - c.value)));
  }
  show_cell_row_number(c);
}

// a white squares and b circles of the row colour in one row, the first v of them framed.
void hint(const GridCell& c, double typed) {
  const int a = c.row_number;
  const int b = c.value;
  print_marks("■", 7, 1, a, 2, 3, 9);
  print_marks("●", c.row_colour, a + 1, a + b, 2, 3, 9);
  attempt_box(72, 287, 72 + 48 * static_cast<int>(round_whole(typed)), 338);
}

}  // namespace

const GridUnit kMKa1{
    .title = "  たしざん１ (マス)",
    .caption = "「たしざん１」",
    .work_area = {{24, 231, 624, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .status = show_row,
    .problem = print_sum,
    .expected = sum,
    .hint = hint,
};

}  // namespace addsub

void M_KA1T() { addsub::grid_prepare(addsub::kMKa1); }

void M_KA1M() { addsub::grid_run(addsub::kMKa1); }

}  // namespace pk
