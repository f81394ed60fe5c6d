// SIKI42 "式と計算(4年生)" (expressions and the order of operations), grade 4.
//
// [1] to [4] show an expression of three numbers and ask which calculation is done first (left
// to right, brackets first, multiplication and division before addition and subtraction), typed
// as an expression; the expression is then shown with that calculation worked out. [5] and [6]
// ask the first and then the second calculation of an expression of four numbers. [7] fills in
// the inverse of an addition, subtraction, multiplication or division, [8] a number of the
// associative law, line under line. No challenge set.
//
// Departures from the template:
// - RND0 three times at the start: the second order is kept as OrderA, the third as OrderB (and
//   the shared orders are the third);
// - rows 1 to 6 take the answer as a text in a full-width field (a swapped form is right for "+"
//   and "×") with RetryPrompt 1; rows 7 and 8 as a number in a digit field with RetryPrompt 0;
//   the third miss shows the answer;
// - a question of several steps counts its misses together; rows 1 to 6 close with the
//   expression worked out (no answer);
// - rows 7 and 8 print their header once and keep every line of the set on the screen;
// - the field's colour follows the misses by a table of its own (6, 5, 3) except in rows 4 and
//   6; a 0.7 s pause after each question of rows 1 to 6, 0.2 s after rows 7 and 8.
#include <array>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/ratio/expression_templates.h"

namespace pk {

namespace {

using namespace ratio;

const std::string kCounts = " 2 4 6 8 3 4 6 8 4 5 6 8 4 5 6 8 3 3 4 4 5 5 6 6 3 5 4 6 4 6 5 7";
constexpr int kRetryLimit = 2;

class ExpressionsRun {
 public:
  ExpressionsRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  QuestionOrders orders() const {
    const int q = q_;
    return {shared.Shuffle1[q], shared.Shuffle2[q], shared.Shuffle3[q], order_a_[q], order_b_[q]};
  }

  // The row's routine for the question's step (0 first); it sets what the field expects.
  void routine(int stage);
  void question_screen();
  void first_calculation_step(int stage);
  void two_step(int stage);
  void fill_in_line();
  void inverse_line();
  void law_line();
  void expect(const CalculationStep& c, int column, int field_row) {
    expected_text_ = c.expected;
    swapped_text_ = c.swapped;
    field_column_ = column;
    field_row_ = field_row;
    field_length_ = 9;
    shared.RetryPrompt = 1;
  }
  void expect_number(int n, int column, int field_row, int length) {
    expected_number_ = n;
    expected_text_ = to_text(n);
    swapped_text_.clear();
    field_column_ = column;
    field_row_ = field_row;
    field_length_ = length;
    shared.RetryPrompt = 0;
  }
  bool answered_right() const;

  const SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  std::array<int, 11> order_a_{};
  std::array<int, 11> order_b_{};
  ExpressionQuestion question_;
  int expression_width_ = 0;  // columns of the shown expression (rows 1 to 4)

  // What the step asks.
  std::string expected_text_;
  std::string swapped_text_;
  int expected_number_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  int field_length_ = 0;
  bool last_step_ = true;
  bool closing_ = false;  // the step marker "TUGI": a closing display, no answer
};

// --- Rows 1 to 6 ---------------------------------------------------------------------------------

void ExpressionsRun::question_screen() {
  fill_box(at(0, 0), at(639, 479), 0);
  NO0(place_.r, place_.level, q_, n_);
  WAKU0(34);
  set_colour(7);
  print_at(4, 2, "初めの計算の式は?");
  set_colour(1);
  print_at(4, 9, "[｢×｣は｢*｣ｷｰ,｢÷｣は｢/｣ｷｰをおす]");
  print_at(4, 11, "[答える式に｢( )ｶｯｺ｣はつけない]");
}

void ExpressionsRun::first_calculation_step(int stage) {
  if (stage == 0) {
    question_ = first_calculation(row(), orders());
    question_screen();
    const std::string shown = to_full_width(question_.expression);
    set_colour(5);
    print_at(0, 5, shown);
    expression_width_ = text_length(shown);
    expect(question_.steps[0], 22, 2);
    last_step_ = false;
    return;
  }
  // The first calculation worked out.
  set_colour(6);
  const bool brackets = row() == 2 || row() == 3;
  print_at(expression_width_, 5, brackets ? " = " : "＝", to_full_width(question_.rests[0]));
  closing_ = true;
}

void ExpressionsRun::two_step(int stage) {
  if (stage == 0) {
    question_ = two_calculations(orders());
    question_screen();
    set_colour(5);
    print_at(6, 4, to_full_width(question_.expression));
    expect(question_.steps[0], 22, 2);
    last_step_ = false;
  } else if (stage == 1) {
    set_colour(7);
    print_at(4, 6, "＝", to_full_width(question_.rests[0]));
    blank_cells(4, 2, 30);
    set_colour(3);
    print_text("つぎの計算の式は?", kSemi);
    expect(question_.steps[1], 22, 2);
    last_step_ = false;
  } else {
    set_colour(3);
    print_at(4, 8, "＝", to_full_width(question_.rests[1]));
    closing_ = true;  // the last operation is never asked
  }
}

// --- Rows 7 and 8: fill-in lines under one header ------------------------------------------------

void ExpressionsRun::fill_in_line() {
  if (q_ == 1) {
    NO0(place_.r, place_.level, 1, n_);
    WAKU0(34);
  }
  set_colour(7);
  print_at(5, 2, "当てはまる数をもとめましょう");
  if (row() == 7) {
    inverse_line();
  } else {
    law_line();
  }
  last_step_ = true;
}

// Row 7: an operation and its inverse; one number of the second equation is hidden.
void ExpressionsRun::inverse_line() {
  const QuestionOrders o = orders();
  const int s = o.s2 * o.s3, t = o.oa * o.ob, d = o.ob;
  const int p = o.s1 % 2;
  static const char* const kLines[] = {
      "", "### ＋ ## =### …… ### － ## =###", "### － ## =### …… ### ＋ ## =###",
      "### × ## =### …… ### ÷ ## =###", "### ÷ ## =### …… ### × ## =###"};
  int v[6] = {};
  int hidden[2] = {};
  switch (level()) {
    case 1:
      v[0] = s, v[1] = t, v[2] = s + t, v[3] = s + t, v[4] = t, v[5] = s;
      hidden[0] = s + t, hidden[1] = t;
      break;
    case 2:
      v[0] = s + t, v[1] = t, v[2] = s, v[3] = s, v[4] = t, v[5] = s + t;
      hidden[0] = s, hidden[1] = t;
      break;
    case 3:
      v[0] = s, v[1] = d, v[2] = s * d, v[3] = s * d, v[4] = d, v[5] = s;
      hidden[0] = s * d, hidden[1] = d;
      break;
    default:
      v[0] = s * d, v[1] = d, v[2] = s, v[3] = s, v[4] = d, v[5] = s * d;
      hidden[0] = s, hidden[1] = d;
  }
  set_colour(6);
  locate_cursor(2, q_ + 4);
  print_using(kLines[level()], v[0], v[1], v[2], v[3], v[4], v[5], kSemi);
  // The first number after "……" (columns 22 to 24) or its middle one (29 and 30).
  expect_number(hidden[p], p == 0 ? 24 : 30, q_ + 4, 3);
}

// Row 8: the associative law with one of its six numbers hidden.
void ExpressionsRun::law_line() {
  const QuestionOrders o = orders();
  const int a = o.s2, b = o.s3, c = o.oa;
  const int p = o.s1 % 6;
  set_colour(6);
  locate_cursor(5, q_ + 4);
  print_using(level() <= 2 ? "(# ＋ #)＋ #  = # ＋(# ＋ #)" : "(# × #)× #  = # ×(# × #)", a, b, c,
              a, b, c, kSemi);
  const int values[] = {a, b, c};
  expect_number(values[p % 3], 6 + 5 * p, q_ + 4, 1);  // the digits stand at columns 6, 11 ... 31
}

// --- The run -------------------------------------------------------------------------------------

void ExpressionsRun::routine(int stage) {
  closing_ = false;
  if (row() <= 4) {
    first_calculation_step(stage);
  } else if (row() <= 6) {
    two_step(stage);
  } else {
    fill_in_line();
  }
}

bool ExpressionsRun::answered_right() const {
  const std::string& typed = shared.TypedText;
  if (shared.RetryPrompt == 0) return to_number(typed) == expected_number_;
  return typed == expected_text_ || (!swapped_text_.empty() && typed == swapped_text_);
}

void ExpressionsRun::run() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);
  RND0(9);
  for (int k = 1; k <= 9; ++k) order_a_[k] = shared.Shuffle1[k];
  RND0(9);
  for (int k = 1; k <= 9; ++k) order_b_[k] = shared.Shuffle1[k];
  clear_screen();

  while (q_ <= n_) {
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    for (int stage = 0;; ++stage) {
      routine(stage);
      if (closing_) break;
      bool right = false;
      while (!right) {
        if (shared.MissCount > kRetryLimit) {
          shared.RetryPrompt = 0;  // "答は" and the answer
          X0LMT(expected_text_);
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        if (row() != 4 && row() != 6) {
          static const int kFieldColours[] = {6, 5, 3};
          set_colour(kFieldColours[static_cast<int>(shared.MissCount)]);
        }
        if (row() <= 6) {
          IN0Z(field_column_, field_row_, field_length_, "");
        } else {
          IN0G(field_column_, field_row_, field_length_, "", "押上");
        }
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          set_colour(7, 0);
          return;
        }
        right = answered_right();
        if (right) {
          OK0();
        } else {
          NG0(to_number(shared.TypedText), expected_number_);
        }
      }
      if (!right || last_step_) break;
    }
    ++q_;
    TIMER0(row() <= 6 ? 7 : 2);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace

void SIKI42T() {
  shared.UnitTitle = "   式と計算(4年生)";
  shared.MenuLines[1] = "[1] ２００－８０＋７０--";
  shared.MenuLines[2] = "[2] ５×（６０＋１０）--";
  shared.MenuLines[3] = "[3] ４５÷（９－４）----";
  shared.MenuLines[4] = "[4] １２０＋２４÷４----";
  shared.MenuLines[5] = "[5] １２+１５÷(５-２)--";
  shared.MenuLines[6] = "[6] (16+24)×(45-38)---";
  shared.MenuLines[7] = "[7] 計算のかんけい -----";
  shared.MenuLines[8] = "[8] 計算のき ま り -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "式と計算(4年生)";
}

void SIKI42M() {
  ExpressionsRun run;
  run.run();
}

}  // namespace pk
