// M_TESTG "ためしの マス": what the learning loop needs of a grid unit (the prepare operation's
// texts, RunStart set at the run's start, GridCorrectCount at its end), and nothing else.
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "tests/records/test_grid_unit.h"

namespace pk {

TestGridRun test_grid_run;

void M_TESTGT() {
  shared.UnitTitle = "ためしの マス";
  for (int row = 1; row <= 8; ++row) shared.MenuLines[row] = "[" + std::to_string(row) + "] マス";
  shared.HelpKey = "ためしの マス";
}

void M_TESTGM() {
  TestGridRun& t = test_grid_run;
  shared.RunStart = static_cast<float>(timer_seconds());
  set_colour(7);
  locate_cursor(2, 2);
  print_text("マス ", shared.Selection);
  wait_ticks(100 * t.seconds);
  shared.GridCorrectCount = static_cast<int16_t>(t.right_cells);
  ++t.runs;
  t.last_set = shared.Selection;
}

}  // namespace pk
