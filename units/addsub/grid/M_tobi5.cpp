// M_TOBI5 "５とびのすう (マス)", grade 1: counting on and back by fives in the grid run
// (grid_run.h), with the chart of 1 to 100 (counting_grid.h).
//
// Row 1 counts 5, 10, ..., 50; row 2 counts on from u (5 to 45); row 3 counts back 45, 40, ...,
// 0; row 4 counts back from w (55 to 100). Cells 1 to 20 ask for the number after N, cells 21 to
// 40 for the number before it.
//
// Departures from the counting grids' question: the question place is blanked from column 17, so
// that the "100" of a w of 100 (cell 31, printed from column 17) goes with the next question.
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
  const int u = 5 * round_whole(random_times(8) + 1);
  seed_random(round_whole(timer_seconds() / 2.0));
  const int w = 5 * round_whole(random_times(9) + 11);
  for (int i = 1; i <= 10; ++i) {
    v.cells[i] = 5 * i;
    v.cells[10 + i] = u + 5 * i;
    v.cells[20 + i] = 50 - 5 * i;
    v.cells[30 + i] = w - 5 * i;
  }
}

void ask(GridCell& c) {
  const QuestionPlace place{.column = 17, .cells = 11};
  if (c.n <= 20) {
    ask_counting_question(c, c.value - 5, "のつぎは", place);
  } else {
    ask_counting_question(c, c.value + 5, "のまえは", place);
  }
}

}  // namespace

const GridUnit kMTobi5{
    .title = " ５とびのすう (マス)",
    .caption = "５とび",
    .caption_column = 10,
    .r0 = 6,
    .two_digits = true,
    .box_raise = 0,
    .generate = make_cells,
    .status = ask,
    .expected = counting_answer,
    .mark_typed = mark_typed_number,
    .after_last = draw_final_chart,
};

}  // namespace addsub

void M_TOBI5T() { addsub::grid_prepare(addsub::kMTobi5); }

void M_TOBI5M() { addsub::grid_run(addsub::kMTobi5); }

}  // namespace pk
