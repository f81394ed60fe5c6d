// M_GEN1 "ひきざん１ (マス)", grade 2: differences within 10 in the grid run (grid_run.h). Each
// cell asks for its column number b (2 to 10) minus its row number a.
//
// Departures from the arithmetic grids:
// - a row number above b is lowered for that cell alone to a random number from 0 to b, and that
//   number is shown;
// - the ninth cell of every row, which a shuffle of nine cannot fill, draws its column number by
//   itself (arithmetic_grid.h);
// - an answer typed after the time frame has ended is still judged;
// - the prepare operation also sets SessionMode "M_4d".
#include "platform/clock.h"
#include "platform/random.h"
#include "state/shared_state.h"
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 9, .run_length = 10, .offset = 1, .row_numbers = true};

void show_row(GridCell& c) {
  if (c.row_number > c.value) {
    seed_random(timer_seconds());
    c.row_number = static_cast<int>(round_whole(random_times(c.value)));
  }
  show_cell_row_number(c);
}

// b circles of the row colour, a white squares under the first a, and the v circles after those
// framed.
void hint(const GridCell& c, double typed) {
  const int a = c.row_number;
  const int b = c.value;
  print_marks("●", c.row_colour, 1, b, 2, 3, 9);
  print_marks("■", 7, 1, a, 2, 3, 10);
  const int left = 76 + 48 * a;
  attempt_box(left, 297, left + 48 * static_cast<int>(round_whole(typed)), 363);
}

}  // namespace

const GridUnit kMGen1{
    .title = "  ひきざん１ (マス)",
    .caption = "「ひきざん１」",
    .judges_after_time_up = true,
    .work_area = {{24, 231, 624, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .status = show_row,
    .problem =
        [](const GridCell& c) {
          print_problem(c, 3 * c.k + 2, {{c.value, c.row_colour}, {"－", 6}, {c.row_number, 7}});
        },
    .expected = difference,
    .hint = hint,
};

}  // namespace addsub

void M_GEN1T() {
  addsub::grid_prepare(addsub::kMGen1);
  shared.SessionMode = kSessionGrid;
}

void M_GEN1M() { addsub::grid_run(addsub::kMGen1); }

}  // namespace pk
