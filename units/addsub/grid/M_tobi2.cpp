// M_TOBI2 "２とびのすう (マス)", grade 1: counting on by twos in the grid run (grid_run.h), with
// the chart of 1 to 100 (counting_grid.h).
//
// Row 1 counts 2, 4, ..., 20; row 2 ten even numbers on from s (20 to 78); row 3 counts 3, 5,
// ..., 21; row 4 ten odd numbers on from t (21 to 77). Each cell asks for the number after N.
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "units/addsub/grid/counting_grid.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

namespace addsub {

namespace {

void make_cells(GridValues& v) {
  seed_random(timer_seconds());
  const int s = 2 * round_whole(random_times(29) + 10);
  seed_random(round_whole(timer_seconds() / 2.0));
  const int t = 1 + 2 * round_whole(random_times(28) + 10);
  for (int i = 1; i <= 10; ++i) {
    v.cells[i] = 2 * i;
    v.cells[10 + i] = 2 * i + s;
    v.cells[20 + i] = 2 * i + 1;
    v.cells[30 + i] = 2 * i + t;
  }
}

}  // namespace

const GridUnit kMTobi2{
    .title = " ２とびのすう (マス)",
    .caption = "２とび",
    .caption_column = 10,
    .r0 = 6,
    .two_digits = true,
    .box_raise = 0,
    .generate = make_cells,
    .status =
        [](GridCell& c) {
          ask_counting_question(c, c.value - 2, "のつぎは", {.column = 18, .cells = 2});
        },
    .expected = counting_answer,
    .mark_typed = mark_typed_number,
    .after_last = draw_final_chart,
};

}  // namespace addsub

void M_TOBI2T() { addsub::grid_prepare(addsub::kMTobi2); }

void M_TOBI2M() { addsub::grid_run(addsub::kMTobi2); }

}  // namespace pk
