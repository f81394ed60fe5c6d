// BUNSU41 "分  数 (1)" (fractions 1), grade 4.
//
// [1] a full 1-dL cup empties part by part until one part is left: how many parts make 1 dL; [2] a
// 1-m tape is cut into equal parts: into how many; both then show how the unit fraction is said
// and written. [3] fills the empty cup to n/d dL with Up and Down, [4] leaves n/d of a 1-m tape
// coloured with Left and Right, [5] moves an arrow to n/d m on a number line of tenths, [6] does
// that and then writes the fraction as a decimal, [7] and [8] add and subtract fractions with the
// same denominator over bars. No challenge set.
//
// Departures from the template:
// - the unit's own miss routine ("大きい"/"小さい" in the message area, its cells blanked first so
//   that a changed hint stands alone; no NG0) and its own key loops (the cup, tape and
//   number-line loops of cup_tape_kit.h, FractionEntry for [7] and [8]); every try leaves a mark
//   of the typed answer in the mark colour of the misses so far;
// - RetryPrompt is left as the run finds it, so a failure shows " まちがい " by X0LMT's rule;
// - judging to the tenth (to the hundredth for the fractions of [7] and [8]), so .55 is right for
//   1/2 in [6] and 2/6 for 1/3 in [7];
// - [6] is one question of two answers, the arrow then the decimal, with one miss count;
// - [1] and [2] show their explanation after every question, also after a failure;
// - the cups are the run's pictures, made at its start and freed however it ends.
#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/fractions/cup_tape_kit.h"
#include "units/fractions/fraction_screen.h"

namespace pk {

namespace {

using namespace fractions;

const std::string kCounts = " 4 5 6 7 5 7 8 9 4 6 810 4 5 6 7 8 9 7 8 3 4 5 6 6 7 8 9 6 7 8 9";
constexpr int kRetryLimit = 2;

const KitVariant kBunsu41Kit{
    .cups = CupForm::kOnBlack,
    .cup_top = 80,
    .cup_keys = OtherKey::kConfirms,
    .cup_marks_again = false,
    .tape_left = 70,
    .tape_parts_edged = false,
    .tape_keys = OtherKey::kConfirms,
    .marker_keys = OtherKey::kBeeps,
};

class Bunsu41Run {
 public:
  void run();

 private:
  void setup();
  void read_answer();
  void draw_mark(double value);
  bool judged_right(double value) const;
  void miss(double value);
  int mark_colour() const;
  void explain();

  void row1();
  void row2();
  void row3();
  void row4();
  void number_line_question();
  void decimal_step();
  void row6();
  void sum_or_difference();

  CupTapeRun kit_{kBunsu41Kit};
  SetPlace place_;
  int q_ = 1;
  int count_ = 0;
  int step_ = 0;           // [6]: 1 the number line, 2 the decimal
  std::string step_word_;  // "TUGI" the question is done, "END9" Esc in a key loop
  bool fraction_ = false;  // the answer is a fraction ([7], [8])
  int d_ = 0, n_ = 0, a_ = 0, b_ = 0;
  double right_ = 0;
  int position_ = 0;  // the cup's level, the tape's count or the arrow's place
  int numerator_ = 0, denominator_ = 1;
};

// The header over a cleared window.
void fresh_question(const SetPlace& p, int q, int count, double top = 0) {
  blank_window_from(top);
  NO0(p.r, p.level, q, count);
}

// n over d in text colour 6 at column 16, "に" after it, and the bar from (x, y).
void asked_fraction(int n, const std::string& d_template, int d, double bar_x, double bar_y,
                    double bar_length) {
  set_colour(6);
  print_at(16, 2, n);
  if (d_template.empty()) {
    print_at(16, 4, d);
  } else {
    print_using_at(16, 4, d_template, d);
  }
  draw_line(at(bar_x, bar_y), step(bar_length, 0), 13);
  print_at(20, 3, "に");
}

// "( きまったら     ) " with the Enter sign in its gap.
void enter_hint(int column, int row, double x, double y) {
  set_colour(7);
  print_at(column, row, "( きまったら     ) ");
  sign_at(x, y, RK0);
}

void rules_of_20() {
  set_colour(7);
  print_at(3, 1, repeat_char(20, "="));
  print_at(3, 5, repeat_char(20, "="));
}

void Bunsu41Run::row1() {
  fresh_question(place_, q_, count_);
  n_ = random_below(7) + 2;
  WAKU0(18);
  set_colour(6);
  print_at(7, 2, "つ分で １   ？");
  shared.AnswerColour = 13;
  sign_at(256, 66, DL0);
  kit_.show_cup(kit_.full_cup(), 440, 80);
  print_at(27, 11, "(１ ");
  sign_at(480, 363, DL0);
  print_text(" ます)", kSemi);
  wait_ticks(30);
  right_ = n_;
  // The cup empties from the top down until one part is left.
  kit_.open_click();
  const double h = 240.0 / n_;
  for (int k = 0; k <= n_ - 2; ++k) {
    kit_.copy_cup(kit_.empty_cup(), 0, 16 + k * h, kCupWidth, h, 440, 96 + k * h);
    if (n_ == 7 && k == 3) draw_line(at(442, 80 + 2 * h + 15), step(154, 0), 0);
    draw_line(at(456, 96 + k * h), step(140, 0), 3, kStyleDotted);
    kit_.click();
  }
  set_colour(3);
  kit_.close_click();
}

void Bunsu41Run::row2() {
  fresh_question(place_, q_, count_);
  d_ = shared.Shuffle3[q_] % 8 + 2;
  WAKU0(0);
  set_colour(6);
  print_at(6, 2, "１mを 　つに等しく分けると");
  set_colour(7);
  number_line_D();
  print_at(5, 5, "0                       1   (m)");
  right_ = d_;
  kit_.open_click();
  filled_box(80, 230, 400, 40, 3);
  wait_ticks(40);
  for (int k = 1; k <= d_ - 1; ++k) {
    draw_line(at(80 + 400.0 * k / d_, 230), step(0, 40), 0);
    kit_.click();
    wait_ticks(10);
  }
  set_colour(3);
  kit_.close_click();
}

void Bunsu41Run::row3() {
  fresh_question(place_, q_, count_);
  // One element gives both, so n is always d - 1 (1/2 from an element 8 or 0).
  const int s = shared.Shuffle3[q_];
  d_ = s % 8 + 2;
  n_ = s % (d_ - 1) + 1;
  rules_of_20();
  kit_.show_cup(kit_.empty_cup(), 440, 80);
  print_at(37, 9, "↑");
  arrow_key_hint(UY0, DY0);
  asked_fraction(n_, "", d_, 260, 117, 40);
  enter_hint(4, 7, 272, 231);
  position_ = 0;
  right_ = n_;
}

void Bunsu41Run::row4() {
  fresh_question(place_, q_, count_);
  d_ = shared.Shuffle1[q_] % 8 + 2;
  n_ = shared.Shuffle3[q_] % (d_ - 1) + 1;
  rules_of_20();
  arrow_key_hint(LY0, RY0);
  asked_fraction(n_, "", d_, 260, 115, 40);
  enter_hint(5, 11, 288, 363);
  print_at(28, 10, "←");
  print_at(4, 6, "0                        1 (m)");
  number_line_A();
  const double w = 400.0 / d_;
  for (int k = 0; k <= d_ - 1; ++k) edged_box(70 + k * w, 280, w, 40, 15, 3);
  position_ = d_;
  right_ = n_;
}

void Bunsu41Run::number_line_question() {
  fresh_question(place_, q_, count_);
  const int s1 = shared.Shuffle1[q_];
  d_ = s1 < 3 ? 2 : s1 < 6 ? 5 : 10;
  n_ = shared.Shuffle3[q_] % (d_ - 1) + 1;
  rules_of_20();
  arrow_key_hint(LY0, RY0);
  asked_fraction(n_, "##", d_, 252, 115, 48);
  enter_hint(5, 11, 288, 363);
  number_line_B();
  print_at(4, 6, "0                    1   (m)");
  print_at(4, 8, "↑");
  position_ = 0;
  right_ = 10 * n_ / d_;
}

void Bunsu41Run::decimal_step() {
  set_colour(7);
  print_at(22, 1, "======");
  print_at(22, 5, "======");
  filled_box(64, 99, 64, 33, 0);
  print_over(4, 3, 11, "小 数 で は");
  print_over(19, 3, 4, "＝  ");
  right_ = static_cast<double>(n_) / d_;
}

void Bunsu41Run::row6() {
  ++step_;
  if (step_ == 1) {
    number_line_question();
  } else if (step_ == 2) {
    decimal_step();
  } else {
    step_ = 0;
    step_word_ = "TUGI";
  }
}

void Bunsu41Run::sum_or_difference() {
  const bool sum = place_.row == 7;
  blank_cells(4, 2, 30);
  fresh_question(place_, q_, count_, sum ? 32 : 0);
  d_ = shared.Shuffle1[q_] % 7 + 3;
  a_ = shared.Shuffle3[q_] % (d_ - 2) + 1;
  b_ = shared.Shuffle2[q_] % (d_ - a_ - 1) + 1;  // a + b below d: a proper result
  set_colour(7);
  locate_cursor(8, 1);
  print_using(" #        # ", sum ? a_ : a_ + b_, sum ? b_ : a_, kSemi);
  locate_cursor(8, 3);
  print_using(" #        # ", d_, d_, kSemi);
  for (const double x : {120, 268, 408}) draw_line(at(x, 88), step(60, 0), 15);
  print_at(13, 2, sum ? "＋       ＝" : "－       ＝");
  number_line_A();
  print_at(4, 6, "0                        1");
  print_at(7, 11, "(数→   ,   :なおし)");
  sign_at(192, 363, RK0);
  sign_at(272, 363, LY0);
  fraction_ = true;
  const double part = 400.0 / d_;
  const bool divisions = place_.level <= 2;
  if (sum) {
    right_ = static_cast<double>(a_ + b_) / d_;
    filled_box(70, 280, part * a_, 40, 3);
    filled_box(70 + part * a_, 280, part * b_, 40, 9);
    if (divisions) {
      for (int k = 1; k <= a_ + b_; ++k) outline_box(70, 280, part * k, 40, 15);
    }
  } else {
    right_ = static_cast<double>(b_) / d_;
    filled_box(70, 280, part * (a_ + b_), 20, 3);
    filled_box(70, 316, part * a_, 20, 9);
    if (divisions) {
      for (int k = 1; k <= d_; ++k) outline_box(70, 280, part * k, 56, 7);
    }
  }
  beep();
}

void Bunsu41Run::setup() {
  fraction_ = false;
  switch (place_.row) {
    case 1:
      row1();
      break;
    case 2:
      row2();
      break;
    case 3:
      row3();
      break;
    case 4:
      row4();
      break;
    case 5:
      number_line_question();
      break;
    case 6:
      row6();
      break;
    default:
      sum_or_difference();
      break;
  }
}

// FractionEntry: the denominator first at (27, 3), then the numerator at (27, 1), then Enter or a
// blank. A denominator takes "1" to "9" (a 0 starts over); any other key starts over once the
// denominator is in. Only Esc at the denominator leaves.
Loop fraction_entry(int& numerator, int& denominator) {
  for (;;) {
    blank_cells(27, 3, 1);
    print_text("_", kSemi);
    blank_cells(27, 1, 1);
    int code = 0;
    do {
      code = next_key_code();
      if (code == kKeyEsc) return Loop::kEscaped;
    } while (code < '0' || code > '9');
    blank_cells(27, 3, 1);
    print_text(std::string(1, static_cast<char>(code)), kSemi);
    if (code == '0') continue;
    denominator = code - '0';
    blank_cells(27, 1, 1);
    print_text("_", kSemi);
    code = next_key_code();
    if (code < '0' || code > '9') continue;
    blank_cells(27, 1, 1);
    print_text(std::string(1, static_cast<char>(code)), kSemi);
    numerator = code - '0';
    code = next_key_code();
    if (code == kKeyEnter || code == ' ') return Loop::kConfirmed;
  }
}

void Bunsu41Run::read_answer() {
  Loop loop = Loop::kConfirmed;
  const int row = place_.row;
  if (row >= 7) {
    loop = fraction_entry(numerator_, denominator_);
  } else if (row == 6 && step_ == 2) {
    IN0(22, 3, 3, "");
  } else if (row >= 5) {
    loop = kit_.number_line_marker(position_);
  } else if (row == 4) {
    loop = kit_.tape_fill(d_, position_);
  } else {
    if (row == 3) {
      loop = kit_.cup_fill(d_, position_);
    } else {
      IN0(row == 1 ? 5 : 12, 2, 2, "");
    }
    CLE0();
    set_colour(shared.AnswerColour);
  }
  if (loop == Loop::kEscaped) step_word_ = "END9";
}

int Bunsu41Run::mark_colour() const {
  const int misses = static_cast<int>(shared.MissCount);
  if (misses == 0) return place_.row == 4 ? 9 : place_.row == 3 ? 3 : 11;
  return misses == 1 ? 13 : 5;
}

void Bunsu41Run::draw_mark(double v) {
  const int c = mark_colour();
  const double tries = 3 * shared.MissCount;
  switch (place_.row) {
    case 1:  // one part when 1 dL has v parts
      if (v > 0) outline_box(400 + tries, 335, 20, -240 / v, c);
      break;
    case 2:
      if (v > 0) outline_box(80, 280, 400 / v, 30, c);
      break;
    case 3:
      outline_box(400 + tries, 336, 20, -240 * v / d_, c);
      break;
    case 4:
      outline_box(70, 279, 400 * v / d_, 42, c, kStyleDotted);
      break;
    case 5:
    case 6:
      if (step_ == 2) {
        const double x = 80 + 320 * std::min(v, 2.0);
        filled_triangle(at(x, 300), at(x - 8, 324), at(x + 8, 324), c, 14);
      } else {
        const double x = 80 + 32 * v;
        triangle(at(x, 300), at(x + 8, 324), at(x - 8, 324), c);
      }
      break;
    case 7:
      outline_box(70, 279, 400 * v, 42, 0);
      outline_box(70, 279, 400 * v, 42, c, kStyleDotted);
      break;
    default:
      outline_box(70 + 400.0 * a_ / d_, 316, 400 * v, 20, c, kStyleDotted);
      break;
  }
}

// To the hundredth for fractions (2/6 is 1/3), to the tenth for the rest (.55 is 0.5).
bool Bunsu41Run::judged_right(double v) const {
  const double places = fraction_ ? 100 : 10;
  return floor(places * right_ + 0.1) == floor(places * v + 0.1);
}

void Bunsu41Run::miss(double v) {
  shared.MissCount = shared.MissCount + 1;
  blank_cells(30, 0, 6);
  set_colour(shared.MissCount == 1 ? 6 : 2);
  const double places = fraction_ ? 100 : 10;
  print_text(floor(places * v) > floor(places * right_) ? "大きい" : "小さい", kSemi);
  BU0();
}

void Bunsu41Run::explain() {
  blank_cells(30, 0, 8);
  beep();
  set_colour(4);
  if (place_.row == 1) {
    locate_cursor(4, 6);
    print_using("# 分の１ﾃﾞｼﾘｯﾄﾙ", n_, kSemi);
    set_colour(7);
    print_text("と言い", kSemi);
    wait_ticks(70);
    beep();
    set_colour(4);
    print_at(7, 9, "1");
    draw_line(at(96, 348), step(46, 0), 9);
    print_at(6, 11, n_);
    shared.AnswerColour = 9;
    sign_at(144, 330, DL0);
    set_colour(7);
    print_at(12, 10, "と書く");
  } else {
    locate_cursor(4, 10);
    print_using("# 分の１ﾒｰﾄﾙ ", d_, kSemi);
    set_colour(7);
    print_text("と言い", kSemi);
    wait_ticks(70);
    beep();
    set_colour(4);
    print_at(27, 9, "1");
    draw_line(at(416, 348), step(50, 0), 9);
    print_at(26, 11, d_);
    print_at(30, 10, "m ");
    set_colour(7);
    print_text("と書く", kSemi);
  }
  wait_ticks(70);
}

void Bunsu41Run::run() {
  shared.SessionMode = "";
  place_ = set_place(shared.Selection);
  count_ = table_cell(kCounts, place_.sel);
  int left = count_;
  shared.RunStart = timer_seconds();
  RND0(9);
  clear_screen();
  for (;;) {
    // The question head.
    shared.MissCount = 0;
    step_ = 0;
    if (run_ends_at_head()) return;
    step_word_.clear();
    bool more_steps = true;
    while (more_steps) {
      // The head of a step: the answer area cleared, the row's setup.
      locate_cursor(20, 0);
      BOX0(20, 0);
      setup();
      // Its own tries, not answer_tries: the step word ends them, the buzzer comes last.
      for (;;) {  // the tries
        if (shared.MissCount > kRetryLimit) {
          fraction_ = false;
          X0LMT("");
          more_steps = false;
          break;
        }
        if (step_word_ == "TUGI") {
          more_steps = false;
          break;
        }
        read_answer();
        if (shared.TypedText == kEscText || step_word_ == "END9") {
          shared.EndStatus = kEscText;
          return;
        }
        const double v = fraction_ ? static_cast<double>(numerator_) / denominator_
                                   : to_number(shared.TypedText);
        draw_mark(v);
        if (judged_right(v)) {
          OK0();
          if (!fraction_) wait_ticks(30);
          if (step_ == 0) {
            wait_ticks(30);
            more_steps = false;
          }
          break;
        }
        miss(v);
      }
    }
    // The next question; [1] and [2] say and write the unit fraction first.
    ++q_;
    --left;
    if (place_.row <= 2) explain();
    if (left <= 0) return;
  }
}

}  // namespace

void BUNSU41T() {
  shared.UnitTitle = "    分    数   (1)";
  shared.MenuLines[1] = "[1] いくつで１ﾃﾞｼﾘｯﾄﾙ --";
  shared.MenuLines[2] = "[2] 1mをいくつに分ける -";
  shared.MenuLines[3] = "[3] ○分の○ﾃﾞｼﾘｯﾄﾙ ----";
  shared.MenuLines[4] = "[4] ○分の○m ----------";
  shared.MenuLines[5] = "[5] 数直線( 分 数 ) ----";
  shared.MenuLines[6] = "[6] 数直線(分,小数) ----";
  shared.MenuLines[7] = "[7] 分数の たし算  -----";
  shared.MenuLines[8] = "[8] 分数の ひき算  -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "分  数 (1)";
}

void BUNSU41M() {
  {
    Bunsu41Run run;
    run.run();
  }
  set_colour(7, 0);
}

}  // namespace pk
