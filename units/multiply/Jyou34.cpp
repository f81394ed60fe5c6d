// JYOU34 "２けたのかけ算(2)": a three-digit number times a two-digit number, and mental
// arithmetic of a two-digit number times a digit.
//
// Rows 1 to 3 take the product apart into six one-digit products against an area diagram (row 1
// asks the products, row 2 also the two partial products, row 3 also the total); rows 4 to 6 are
// the column method (row 4 works each digit product with its carry in a side line, rows 5 and 6
// take every digit, row 6 also the total); row 7 splits a two-digit number into tens and ones
// beside ten-blocks and unit sticks, row 8 practises such products on a grid. The boards are in
// jyou34_boards.h; this file is the step engine that runs them.
//
// Departures from the template:
// - a question takes several steps, each with a field of its own; MissCount counts over all of
//   them, and the 20 message cells are blanked before each step;
// - every typed value is drawn into the board's picture (pen width 2) before it is judged;
// - a miss has the unit's own hint (the buzzer, then "大きい" or "小さい"); NG0 is not used and
//   RetryPrompt is left as it stands, so X0LMT words the answer as the unit before left it;
// - a question ends after wait_ticks(10) when its last answer was typed (or it ends "TG"), at
//   once when the board shows the rest ("TUGI") or after X0LMT; then TIMER0(2);
// - the run ends in text colour 7 on background 0.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "units/multiply/jyou34_boards.h"
#include "units/multiply/written_kit.h"

namespace pk {

namespace {

using multiply::BoardStep;
using multiply::StepMarker;

// Questions per set (cell = Selection).
const std::string kCounts = " 1 2 2 3 1 2 2 3 1 2 2 2 1 2 2 3 1 2 2 3 1 2 2 3 2 4 6 8 4 81012";
constexpr int kRetryLimit = 2;  // given up at the third miss, over all the steps

// Runs the set's questions on the board of its row.
void run_questions(const SetPlace& place, int n) {
  const auto board = multiply::jyou34_board(place, n);
  for (int q = 1, left = n; left > 0; ++q, --left) {
    // The question head.
    if (run_ends_at_head()) return;
    shared.MissCount = 0;
    BoardStep s;
    s.question = q;
    bool pause = false;
    // The steps, each answered until right or given up; each typed value is drawn first.
    for (;;) {
      blank_cells(20, 0, 20);
      board->step(s);
      if (s.marker != StepMarker::None) {
        pause = s.marker == StepMarker::NextAfterPause;
        break;
      }
      double typed = 0;
      const Answer answer = answer_tries({
          .limit = kRetryLimit,
          .answer_text = to_text(s.right),
          .field = [&] { open_answer_field(s.field); },
          .after_input =
              [&] {
                typed = to_number(shared.TypedText);
                set_pen_width(2);
                board->answer_picture(typed, s.step, static_cast<int>(shared.MissCount));
                set_pen_width(1);
              },
          .right = [&] { return typed == s.right; },
          .miss_word = [&] { return std::string(typed > s.right ? "大きい" : "小さい"); },
      });
      if (answer == Answer::Escaped) return;
      if (answer == Answer::GivenUp) break;
      // Row 8 never moves on: each of its questions is one answer.
      if (place.row != 8) s.step = s.step == 9 ? 0 : s.step + 1;
      if (s.step == 0) {
        pause = true;
        break;
      }
    }
    // The question's end.
    if (pause) wait_ticks(10);
    TIMER0(2);
    blank_cells(30, 0, 16);
  }
}

}  // namespace

void JYOU34T() {
  shared.UnitTitle = " ２けたのかけ算(2)";
  shared.MenuLines[1] = "[1] 考え方(積まで) -----";
  shared.MenuLines[2] = "[2] 考え方(和まで) -----";
  shared.MenuLines[3] = "[3] 考え方(合  計) -----";
  shared.MenuLines[4] = "[4] ひっ算のし方(1) ----";
  shared.MenuLines[5] = "[5] ひっ算のし方(2) ----";
  shared.MenuLines[6] = "[6] ひっ算のし方(3) ----";
  shared.MenuLines[7] = "[7] あん算の考え方  ----";
  shared.MenuLines[8] = "[8] あん算の練  習  ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "２たけのかけ算(2)";  // the help page's key, spelt so
}

void JYOU34M() {
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(kCounts, place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  clear_screen();
  run_questions(place, n);
  set_colour(7, 0);
}

}  // namespace pk
