// M_KA2 "たしざん２ (マス)", grade 2: sums up to 18 in the grid run (grid_run.h). Each cell asks
// for its row number a plus its column number b (0 to 9), in a field of two digits.
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 10, .run_length = 10, .offset = -1, .row_numbers = true};

// a white squares and b circles of the row colour, two columns apart, the first v framed.
void hint(const GridCell& c, double typed) {
  const int a = c.row_number;
  const int b = c.value;
  print_marks("■", 7, 1, a, 1, 2, 9);
  print_marks("●", c.row_colour, a + 1, a + b, 1, 2, 9);
  attempt_box(48, 297, 48 + 32 * static_cast<int>(round_whole(typed)), 348);
}

}  // namespace

const GridUnit kMKa2{
    .title = "  たしざん２ (マス)",
    .caption = "「たしざん２」",
    .two_digits = true,
    .work_area = {{24, 231, 624, 363}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .status = show_cell_row_number,
    .problem = print_sum,
    .expected = sum,
    .hint = hint,
};

}  // namespace addsub

void M_KA2T() { addsub::grid_prepare(addsub::kMKa2); }

void M_KA2M() { addsub::grid_run(addsub::kMKa2); }

}  // namespace pk
