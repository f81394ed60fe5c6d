// M_JYOU1 "かけざん (マス)", grade 3: the times tables in the grid run (grid_run.h). Each cell
// asks for its row number a times its column number b (0 to 9), in a field of two digits.
//
// Departures from the arithmetic grids: the grid one row higher (rows 2 to 5); the hint is a
// picture of blocks.
#include "drill_common/shapes.h"
#include "units/addsub/grid/arithmetic_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

constexpr ColumnNumbers kColumnNumbers{
    .shuffle_size = 10, .run_length = 10, .offset = -1, .row_numbers = true};

// The right product framed in lime (b columns of a blocks), then blocks in the colour of the try,
// column by column from the bottom, as many as the typed number (all nine columns for 0 or more).
void hint(const GridCell& c, double typed) {
  const int a = c.row_number;
  const int b = c.value;
  thick_box(72, 372, 73 + 48 * b, 367 - 15 * a, 9);
  if (b == 0) return;
  const long v = round_whole(typed);
  long drawn = 0;
  for (int column = 0; column <= 8; ++column) {
    for (int level = 0; level < a; ++level) {
      block(column, level, attempt_colour());
      if (++drawn == v) return;
    }
  }
}

}  // namespace

const GridUnit kMJyou1{
    .title = "  かけざん (マス)",
    .caption = "「かけ算」",
    .r0 = 1,
    .two_digits = true,
    .work_area = {{12, 198, 532, 372}, {520, 198, 580, 248}},
    .generate = [](GridValues& v) { make_column_numbers(kColumnNumbers, v); },
    .start_row = show_column_numbers,
    .status = show_cell_row_number,
    .problem =
        [](const GridCell& c) {
          print_problem(c, 3 * c.k + 2, {{c.row_number, 7}, {"×", 6}, {c.value, c.row_colour}});
        },
    .expected = [](const GridCell& c) { return c.row_number * c.value; },
    .hint = hint,
};

}  // namespace addsub

void M_JYOU1T() { addsub::grid_prepare(addsub::kMJyou1); }

void M_JYOU1M() { addsub::grid_run(addsub::kMJyou1); }

}  // namespace pk
