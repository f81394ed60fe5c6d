// M_GEN2 "ひきざん２ (マス)", grade 2: subtraction from the teens in the grid run (grid_run.h).
// Each cell asks for its column number b (11 to 19) minus its row number a, in a field of two
// digits.
//
// Departures from the arithmetic grids: the ninth cell of every row, which a shuffle of nine
// cannot fill, draws its column number by itself (arithmetic_grid.h).
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 9, .run_length = 10, .offset = 10, .row_numbers = true};

// b circles of the row colour, a white squares under the first a, two columns apart, and the v
// circles after those framed.
void hint(const GridCell& c, double typed) {
  const int a = c.row_number;
  const int b = c.value;
  print_marks("●", c.row_colour, 1, b, -1, 2, 9);
  print_marks("■", 7, 1, a, -1, 2, 10);
  const int left = 16 + 32 * a;
  attempt_box(left, 297, left + 32 * static_cast<int>(round_whole(typed)), 363);
}

}  // namespace

const GridUnit kMGen2{
    .title = "  ひきざん２ (マス)",
    .caption = "「ひきざん２」",
    .two_digits = true,
    .work_area = {{12, 231, 812, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .status = show_cell_row_number,
    .problem =
        [](const GridCell& c) {
          print_problem(c, 3 * c.k + 1, {{c.value, c.row_colour}, {"－", 6}, {c.row_number, 7}});
        },
    .expected = difference,
    .hint = hint,
};

}  // namespace addsub

void M_GEN2T() { addsub::grid_prepare(addsub::kMGen2); }

void M_GEN2M() { addsub::grid_run(addsub::kMGen2); }

}  // namespace pk
