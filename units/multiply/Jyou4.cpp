// JYOU4 "整数のかけ算": a three-digit number times a three-digit number.
//
// Rows 1 to 3 work the product out on the thinking panel as nine digit products (row 1), with the
// three partial products (row 2) and the total (row 3). Rows 4 to 8 are the written calculation on
// the column board with the panel beside it: row 4 half-width, the digit-pair products typed as
// numbers; rows 5 to 8 full-width, every digit typed in its cell, with carry hints in rows 5 to 7
// and digit arrows in rows 5 and 6; rows 6 to 8 also ask the total. The boards are in
// working_boards.h.
//
// Departures from the template:
// - a question takes up to 13 steps, each with a field of its own; MissCount counts over all of
//   them; steps that ask nothing are drawn and passed (row 1 sounds PI0 at its partial products);
// - a miss has the unit's own hint (the buzzer, then "大きい" or "小さい"); NG0 is not used and
//   RetryPrompt is left as it stands, so X0LMT words the answer as the unit before left it;
// - the 20 message cells are blanked at each question's head and after every answer;
// - after each question TIMER0(3), then 16 cells blanked where the text cursor stood: at (20,0)
//   after the last answer, at the start of row 7 after a product shown, of row 1 after X0LMT;
// - the run ends in text colour 7.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "units/multiply/working_boards.h"
#include "units/multiply/written_kit.h"

namespace pk {

namespace {

using multiply::ColumnBoard;
using multiply::ColumnLayout;
using multiply::ColumnSwitches;
using multiply::ThinkingPanel;
using multiply::ThreeDigitFactors;
using multiply::WorkingStep;

// Questions per set (cell = Selection).
const std::string kCounts = " 1 2 2 3 1 2 2 3 1 1 2 2 1 2 3 4 1 1 2 2 1 2 2 2 2 2 2 2 2 2 2 3";
constexpr int kRetryLimit = 2;  // given up at the third miss, over all the steps

// a and b from 111 to 798; a ones or tens digit of 0 in a becomes the level, b is taken as drawn.
ThreeDigitFactors drawn_factors(int level) {
  int a = random_below(688) + 111;
  const int b = random_below(688) + 111;
  if (a % 10 == 0) a += level;
  if (a / 10 % 10 == 0) a += 10 * level;
  return ThreeDigitFactors::of(a, b);
}

// The column board's switches of a row.
ColumnSwitches switches_of(int row) {
  return {
      .carry_hints = row >= 5 && row <= 7,
      .digit_arrows = row == 5 || row == 6,
      .product_asked = row >= 6,
  };
}

// A question's boards: the panel alone (rows 1 to 3), or the column board with the panel beside
// it (offset 4 beside the half-width board, 6 beside the full-width one).
class Boards {
 public:
  Boards(int row, const ThreeDigitFactors& f)
      : row_(row),
        panel_(f, row <= 3   ? 0
                  : row == 4 ? 4
                             : 6),
        column_(f, row == 4 ? ColumnLayout::HalfWidth : ColumnLayout::FullWidth, switches_of(row),
                panel_) {}

  // Draws step s; `shown` when it ended the question by showing the product.
  WorkingStep step(int s, bool& shown) {
    if (row_ <= 3) {
      if (s == 13 && row_ <= 2) return product_shown(shown);
      WorkingStep w = panel_.step(s);
      if (row_ == 1 && (s == 4 || s == 8 || s == 12)) {  // row 1 shows its partial products
        PI0();
        w.askable = false;
      }
      return w;
    }
    const WorkingStep w = column_.step(s);
    if (s == 13 && !w.askable) {
      TIMER0(3);
      return product_shown(shown);
    }
    return w;
  }

 private:
  WorkingStep product_shown(bool& shown) {
    panel_.step(13);
    panel_.finale();
    shown = true;
    return {false, 0, {}};
  }

  const int row_;
  ThinkingPanel panel_;
  ColumnBoard column_;
};

// How a question ended.
enum class QuestionEnd { Answered, Shown, GivenUp, Escaped };

// One question's steps, each answered until right or given up.
QuestionEnd question_steps(Boards& boards) {
  for (int s = 1; s < 14; ++s) {
    bool shown = false;
    const WorkingStep w = boards.step(s, shown);
    if (shown) return QuestionEnd::Shown;
    if (!w.askable) continue;
    double typed = 0;
    const Answer answer = answer_tries({
        .limit = kRetryLimit,
        .answer_text = to_text(w.right),
        .field = [&] { open_answer_field(w.field); },
        .after_input =
            [&] {
              blank_cells(20, 0, 20);
              typed = to_number(shared.TypedText);
            },
        .right = [&] { return typed == w.right; },
        .miss_word = [&] { return std::string(typed > w.right ? "大きい" : "小さい"); },
    });
    if (answer == Answer::Escaped) return QuestionEnd::Escaped;
    if (answer == Answer::GivenUp) return QuestionEnd::GivenUp;
  }
  return QuestionEnd::Answered;
}

}  // namespace

void JYOU4T() {
  shared.UnitTitle = "   整数のかけ算";
  shared.MenuLines[1] = "[1] 考 え 方 (積まで) --";
  shared.MenuLines[2] = "[2] 考 え 方 (和まで) --";
  shared.MenuLines[3] = "[3] 考 え 方 (合  計) --";
  shared.MenuLines[4] = "[4] ひ っ 算 (1) -------";
  shared.MenuLines[5] = "[5] ひ っ 算 (2) -------";
  shared.MenuLines[6] = "[6] ひ っ 算 (3) -------";
  shared.MenuLines[7] = "[7] 練　  習 (1) -------";
  shared.MenuLines[8] = "[8] 練　  習 (2) -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "整数のかけ算";
}

void JYOU4M() {
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(kCounts, place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);  // its orders are not used
  clear_screen();
  shared.MissCount = 0;

  for (int q = 1; q <= n; ++q) {
    // The question head.
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    // The first step: a cleared window, the header, the factors and the boards.
    blank_corners(0, 0, 639, 479);
    NO0(place.r, place.level, q, n);
    Boards boards(place.row, drawn_factors(place.level));
    const QuestionEnd end = question_steps(boards);
    if (end == QuestionEnd::Escaped) break;
    // The question's end.
    TIMER0(3);
    switch (end) {
      case QuestionEnd::Answered:
        blank_cells(20, 0, 16);
        break;
      case QuestionEnd::Shown:
        blank_cells(0, 7, 16);
        break;
      default:
        blank_cells(0, 1, 16);
    }
  }
  set_colour(7);
}

}  // namespace pk
