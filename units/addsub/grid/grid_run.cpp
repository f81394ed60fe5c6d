#include "units/addsub/grid/grid_run.h"

#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/run_click.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::addsub {

namespace {

constexpr int kCells = 40;
constexpr int kRetryLimit = 2;  // a cell is given up when MissCount passes it

// The picture sheet "ZU", held for the run; the car is its 34 x 32 piece at (42, 43), which
// starts one column left of the picture (that column is black).
class Sheet {
 public:
  Sheet() {
    new_bitmap(bitmap_);
    load_bitmap(bitmap_, "ZU");
  }
  ~Sheet() { delete_bitmap(bitmap_); }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // The car before cell n: its strip cleared, the car at x = 60 + 11n (71 before the first cell,
  // 511 after forty right answers).
  void car(int n) const {
    fill_box(at(40, 376), at(510, 405), 0);
    copy_bitmap_piece(60 + 11 * n, 374, 34, 32, bitmap_, 42, 43);
  }

 private:
  Bitmap bitmap_;
};

// However the run ends, the text colour goes back to white before the click is closed.
struct WhiteAtEnd {
  ~WhiteAtEnd() { set_colour(7); }
};

int grid_box_top(const GridUnit& u, int g) { return 33 * (u.r0 + g) - u.box_raise; }

// The grid, the track with its pole and flag, and the car at the start: drawn once.
void draw_frame(const GridUnit& u, const Sheet& sheet) {
  for (int g = 1; g <= 4; ++g) {
    const int y = grid_box_top(u, g);
    for (int k = 0; k < 10; ++k) draw_box(at(72 + 48 * k, y), at(120 + 48 * k, y + 33), 14);
  }
  draw_line(at(80, 406), at(552, 406), 8);
  fill_box(at(552, 406), at(550, 366), 10);  // the pole
  fill_box(at(550, 366), at(562, 378), 5);   // the flag
  sheet.car(1);
}

GridCell cell_at(const GridUnit& u, const GridValues& v, int n) {
  GridCell c;
  c.n = n;
  c.g = (n - 1) / 10 + 1;
  c.k = (n - 1) % 10;
  c.r0 = u.r0;
  c.row_colour = c.g % 2 == 1 ? 3 : 4;
  c.value = v.cells[n];
  c.row_number = v.rows[c.g];
  return c;
}

// The status line: the counter "n/40" in cyan, the caption in white, then the unit's items.
void show_status(const GridUnit& u, GridCell& c) {
  fill_box(at(0, 0), at(96, 33), 0);
  set_colour(5);
  print_at(1, 0, std::to_string(c.n) + "/40");
  set_colour(7);
  print_at(u.caption_column, 0, u.caption);
  if (u.status) u.status(c);
}

enum class Cell { kDone, kLeave };

// Cell n from its start to its end (n moves on past it), or the run left.
Cell play_cell(const GridUnit& u, const GridValues& values, const Sheet& sheet, RunClick& click,
               int& n) {
  if (run_ends_at_head()) return Cell::kLeave;
  for (const Box& a : u.work_area) blank_corners(a.x1, a.y1, a.x2, a.y2);
  GridCell c = cell_at(u, values, n);
  if (c.k == 0 && u.start_row) u.start_row(values, c);
  show_status(u, c);
  if (u.problem) u.problem(c);
  const int row = u.r0 + c.g;
  for (;;) {
    if (shared.SessionMode == kSessionOver) return Cell::kLeave;
    if (shared.MissCount > kRetryLimit) {  // given up: the third answer stays, the car stands
      ++n;
      break;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    draw_box(at(72 + 48 * c.k, 33 * row), at(120 + 48 * c.k, 33 * row + 33), 2 * c.row_colour + 1);
    const int column = 6 + 3 * c.k;
    if (u.two_digits) {
      IN0GM(column, row, 2, "", "押上");
    } else {
      IN0SM(column, row, "");
    }
    if (!u.judges_after_time_up && shared.SessionMode == kSessionOver) return Cell::kLeave;
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Cell::kLeave;
    }
    const double typed = to_number(shared.TypedText);
    if (u.mark_typed) u.mark_typed(c, typed);
    if (typed == u.expected(c)) {
      ++shared.GridCorrectCount;
      click.click();
      ++n;
      sheet.car(n);
      break;
    }
    if (u.hint) u.hint(c, typed);
    BU0();
    shared.RetryPrompt = 1;
    shared.MissCount += 1;
  }
  shared.MissCount = 0;
  blank_cells(30, 0, 16);  // the message place
  set_colour(7);
  return Cell::kDone;
}

}  // namespace

void grid_prepare(const GridUnit& unit) {
  shared.UnitTitle = unit.title;
  shared.ChallengeMark = "";
  shared.HelpKey = "";
}

void grid_run(const GridUnit& u) {
  const Sheet sheet;
  RunClick click;
  const WhiteAtEnd white;
  int n = 1;
  shared.GridCorrectCount = 0;
  shared.RunTimeLimit = static_cast<int16_t>(u.time_limit);
  shared.RunStart = static_cast<float>(timer_seconds());  // the run's clock starts before its cells
  GridValues values;
  u.generate(values);
  shared.SessionMode = kSessionGrid;
  shared.MissCount = 0;
  draw_frame(u, sheet);
  while (n <= kCells) {
    if (play_cell(u, values, sheet, click, n) == Cell::kLeave) return;
  }
  if (u.after_last) u.after_last(values);
  if (shared.UserNumber != kEveryone) shared.RunResult = kPassed;
}

}  // namespace pk::addsub
