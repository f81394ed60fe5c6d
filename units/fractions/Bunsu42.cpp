// BUNSU42 "分  数 (2)" (fractions 2), grade 4.
//
// [1] fills the empty 1-L cup to n/d L with Up and Down, [2] leaves n/d of a divided 1-m tape
// coloured with Left and Right, [3] and [4] read an amount of water (full cups and one part-filled
// cup) or a length of tape (whole metres and a part) as a mixed number, [5] tells proper, improper
// and mixed fractions apart (and at levels 3 and 4 converts between improper fractions and mixed
// numbers), [6] moves an arrow to n/d m on a number line and writes it as a decimal, [7] and [8]
// add and subtract mixed numbers with the same denominator over bars. No challenge set.
//
// Departures from the template:
// - BUNSU41's cups and key loops with this unit's differences (the KitVariant below), its own
//   MixedNumberEntry for the whole part, denominator and numerator, and its own miss routine
//   (the buzzer first; "もう一度" in [5], "大きい"/"小さい" elsewhere; no NG0);
// - RetryPrompt is left as the run finds it; X0LMT shows the mixed number of [3] and [4];
// - every answer is judged by its value to the thousandth, so 2/4 is right for 1/2 and .55 is
//   not;
// - [5] at levels 3 and 4 and [6] are questions of two answers with one miss count;
// - the cups are the run's pictures, made at its start and freed however it ends.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/fractions/cup_tape_kit.h"
#include "units/fractions/fraction_screen.h"

namespace pk {

namespace {

using namespace fractions;

const std::string kCounts = " 4 5 6 7 5 7 8 9 4 6 8 9 4 5 6 7 8 9 7 8 3 4 5 6 4 5 6 7 4 5 6 7";
constexpr int kRetryLimit = 2;

const KitVariant kBunsu42Kit{
    .cups = CupForm::kOnBlank,
    .cup_top = 140,
    .cup_keys = OtherKey::kBeeps,  // Enter, Right and Left confirm
    .cup_marks_again = true,
    .tape_left = 16,
    .tape_parts_edged = true,
    .tape_keys = OtherKey::kBeeps,  // Enter, Up and Down confirm
    .marker_keys = OtherKey::kConfirms,
};

// Where MixedNumberEntry's cells stand: the whole part at (26 - o, 2 + s), the numerator at
// (29 - o, 1 + s), the denominator at (29 - o, 3 + s).
struct EntryCells {
  int o = 0;
  int s = 0;
};

// " _ " one cell left of a cell, over three blanked cells.
void prompt(int column, int row) { print_over(column - 1, row, 3, " _ "); }
bool is_digit(int code) { return code >= '0' && code <= '9'; }

// MixedNumberEntry: the whole part (only when `whole` is asked), the denominator, the numerator,
// then Enter or a blank. A non-digit steps back one field (at the whole part it stands for 0 and
// shows as typed); a denominator 0 is asked again; Esc at any of the three leaves, Esc at the end
// starts over. `value` is whole + numerator / denominator.
Loop mixed_number_entry(EntryCells c, bool whole, double& value) {
  const int wc = 26 - c.o, wr = 2 + c.s;
  const int fc = 29 - c.o, nr = 1 + c.s, dr = 3 + c.s;
  for (;;) {
    std::string whole_text = "0";
    blank_cells(fc - 1, nr, 3);
    enum class Field {
      kWhole,
      kDenominator,
      kNumerator,
      kEnd
    } at = whole ? Field::kWhole : Field::kDenominator;
    int numerator = 0, denominator = 1;
    while (at != Field::kEnd) {
      if (at == Field::kWhole) {
        prompt(wc, wr);
        const std::string key = wait_key();
        if (key_code(key) == kKeyEsc) return Loop::kEscaped;
        whole_text = key;
        print_over(wc, wr, 2, whole_text);
        at = Field::kDenominator;
      } else if (at == Field::kDenominator) {
        blank_cells(fc - 1, nr, 3);
        prompt(fc, dr);
        const int code = next_key_code();
        if (code == kKeyEsc) return Loop::kEscaped;
        if (!is_digit(code)) {
          at = Field::kWhole;
          continue;
        }
        print_over(fc, dr, 1, std::string(1, static_cast<char>(code)));
        if (code == '0') continue;
        denominator = code - '0';
        at = Field::kNumerator;
      } else {
        prompt(fc, nr);
        const int code = next_key_code();
        if (code == kKeyEsc) return Loop::kEscaped;
        if (!is_digit(code)) {
          at = Field::kDenominator;
          continue;
        }
        print_over(fc, nr, 1, std::string(1, static_cast<char>(code)));
        numerator = code - '0';
        at = Field::kEnd;
      }
    }
    const int code = next_key_code();
    if (code == kKeyEnter || code == ' ') {
      value = to_number(whole_text) + static_cast<double>(numerator) / denominator;
      return Loop::kConfirmed;
    }
  }
}

void rules(int column, int count, int colour) {
  set_colour(colour);
  print_at(column, 1, repeat_char(count, "="));
  print_at(column, 5, repeat_char(count, "="));
}

void enter_hint(int row, double y) {
  set_colour(7);
  print_at(5, row, "(きまったら    ) ");
  shared.AnswerColour = 15;
  sign_at(272, y, RK0);
}

// Outlined solid in black, then dotted in the mark colour.
void answer_box(double x, double y, double w, double h, int colour) {
  outline_box(x, y, w, h, 0);
  outline_box(x, y, w, h, colour, kStyleDotted);
}

class Bunsu42Run {
 public:
  void run();

 private:
  void setup();
  Loop read_answer(double& value);
  void draw_mark(double value);
  void miss(double value);
  int mark_colour() const;

  void fresh_question();
  void row1();
  void row2();
  void mixed_amount();
  void kind_question();
  void conversion();
  void row6();
  void mixed_sum_or_difference();
  int mixed_operands(bool sum, bool low);
  void mixed_expression(bool sum) const;
  void mixed_tapes(bool sum, bool low) const;

  CupTapeRun kit_{kBunsu42Kit};
  SetPlace place_;
  int q_ = 1;
  int count_ = 0;
  int step_ = 0;             // [5]: 1 the kind (levels 3, 4); [6]: 1 the number line, 2 the decimal
  bool converting_ = false;  // [5]: the conversion after the kind
  std::string step_word_;
  std::string answer_text_;  // what X0LMT shows: the mixed number of [3] and [4]
  bool ask_whole_ = false;   // MixedNumberEntry asks the whole part
  EntryCells cells_;
  int n_ = 0, d_ = 0, w_ = 0, a_ = 0, b_ = 0, w1_ = 0, w2_ = 0;
  int kind_ = 0;  // [5]: 1 proper, 2 improper, 3 mixed
  double right_ = 0;
  int position_ = 0;
};

void Bunsu42Run::fresh_question() {
  blank_window_from(0);
  NO0(place_.r, place_.level, q_, count_);
}

void Bunsu42Run::row1() {
  fresh_question();
  rules(3, 21, 7);
  const int s = shared.Shuffle3[q_];
  d_ = s % 8 + 2;
  n_ = s % (d_ - 1) + 1;  // always d - 1, as in 分数 (1)
  kit_.show_cup(kit_.empty_cup(), 440, 140);
  arrow_key_hint(UY0, DY0);
  set_colour(6);
  print_at(16, 2, n_);
  print_at(16, 4, d_);
  shared.AnswerColour = 13;
  sign_at(304, 99, LL0);
  print_at(21, 3, "に");
  draw_line(at(258, 115), step(40, 0), 13);
  enter_hint(9, 297);
  position_ = 0;
  right_ = n_;
}

void Bunsu42Run::row2() {
  fresh_question();
  rules(3, 21, 7);
  d_ = shared.Shuffle1[q_] % 8 + 2;
  n_ = shared.Shuffle3[q_] % (d_ - 1) + 1;
  arrow_key_hint(LY0, RY0);
  set_colour(6);
  print_at(16, 2, n_);
  print_at(16, 4, d_);
  print_at(20, 3, "ｍに");
  draw_line(at(258, 115), step(40, 0), 13);
  enter_hint(11, 363);
  number_line_E(247);
  print_at(1, 6, "0                       1          (m)");
  right_ = n_;
  kit_.open_click();
  const double w = 400.0 / d_;
  for (int k = 0; k <= d_ - 1; ++k) {
    edged_box(16 + k * w, 280, w, 40, 15, 3);
    kit_.click();
    wait_ticks(5);
  }
  kit_.close_click();
  position_ = d_;
  print_at(31, 10, "( ← )");
}

void Bunsu42Run::mixed_amount() {
  const bool water = place_.row == 3;
  kit_.open_click();
  fresh_question();
  WAKU0(34);
  w_ = shared.Shuffle2[q_] % 7;
  d_ = shared.Shuffle1[q_ + 1] % 6 + 2;
  n_ = shared.Shuffle3[q_ + 1] % (d_ - 1) + 1;
  answer_text_ = to_text(w_) + "と" + to_text(d_) + "分の" + to_text(n_);
  set_colour(6);
  locate_cursor(5, 2);
  print_text(w_ >= 2 ? "何と " : "", "何分の 何", kSemi);
  right_ = w_ + static_cast<double>(n_) / d_;
  if (water) {
    shared.AnswerColour = 13;
    PT0();
    LL0();
    print_text("？", kSemi);
    draw_line(at(456, 80), step(32, 0), 14);
    shared.AnswerColour = 15;
    sign_at(512, 66, LL0);
    for (int k = 0; k <= w_ - 1; ++k) {
      kit_.show_cup(kit_.full_cup(), 40 + 40 * k, 170 - 8 * k);
      kit_.click();
    }
    const double x = 200 + 40 * w_;
    kit_.show_cup(kit_.empty_cup(), x, 170);
    const double h = 240.0 / d_;
    kit_.copy_cup(kit_.full_cup(), 0, 256 - n_ * h, kCupWidth, n_ * h, x, 426 - n_ * h);
    for (int k = 1; k <= d_; ++k) {
      draw_line(at(x + 16, 426 - k * h), step(136, 0), 14, kStyleDotted);
    }
    set_colour(7);
    beep();
  } else {
    print_text(" m", kSemi);
    set_colour(7);
    print_at(32, 2, "m");
    draw_line(at(456, 80), step(32, 0), 14);
    number_line_E(214);
    print_at(1, 5, "0                       1          (m)");
    for (int k = 0; k <= w_; ++k) {
      const double y = 231 + 28 * k;
      filled_box(16, y, k < w_ ? 400 : 400.0 * n_ / d_, 7, 3);
      for (int j = 0; j <= d_; ++j) {
        draw_line(at(16 + 400.0 * j / d_, y), step(0, 14), 14, kStyleDotted);
      }
      kit_.click();
    }
    set_colour(7);
  }
  kit_.close_click();
  ask_whole_ = w_ != 0;
  cells_ = {0, 0};
}

void Bunsu42Run::kind_question() {
  fresh_question();
  set_colour(1);
  print_at(4, 1, repeat_char(30, "="));
  int big_n = shared.Shuffle1[q_];
  const int big_d = shared.Shuffle2[q_] % 8 + 2;
  int whole = 0;
  const bool converts = place_.level >= 3;
  if (converts) big_n += big_d;
  if (big_n < big_d) {
    kind_ = 1;
  } else if (big_n == big_d && !converts) {
    kind_ = 2;  // D/D, shown as it is
  } else {
    if (big_n > 8) {
      kind_ = 2;
    } else {
      kind_ = 3;
      whole = big_n / big_d;
      big_n %= big_d;
    }
    // An improper fraction is never a whole number; a mixed number never lacks its fraction.
    if (big_n % big_d == 0) ++big_n;
  }
  n_ = big_n;
  d_ = big_d;
  w_ = whole;
  set_colour(1);
  print_at(4, 5, repeat_char(30, "="));
  set_colour(7);
  if (w_ >= 1) print_at(5, 3, w_);
  draw_line(at(144, 115), step(48, 0), 14);
  print_at(9, 2, n_);
  print_at(9, 4, d_);
  print_at(13, 3, "は 何番？");
  print_at(13, 6, "(1)真分数");
  print_at(13, 8, "(2)仮分数");
  print_at(13, 10, "(3)帯分数");
  right_ = kind_;
  if (converts) step_ = 1;
}

void Bunsu42Run::conversion() {
  for (const int row : {2, 3, 4}) blank_cells(13, row, 17);
  for (const int row : {6, 8, 10}) blank_cells(13, row, 15);
  const bool to_mixed = kind_ == 2;
  set_colour(6);
  print_at(7, 7, "( ", to_mixed ? "仮分数" : "帯分数", "を", to_mixed ? "帯分数" : "仮分数",
           "にすると )");
  set_colour(7);
  print_at(15, 3, "=");
  draw_line(at(320, 115), step(48, 0), 14);
  print_at(9, 2, n_);
  print_at(9, 4, d_);
  right_ = w_ + static_cast<double>(n_) / d_;
  step_ = 0;
  converting_ = true;
  ask_whole_ = to_mixed;
  cells_ = {8, 1};
}

void Bunsu42Run::row6() {
  if (step_ == 0) {
    fresh_question();
    rules(3, 20, 7);
    const int s1 = shared.Shuffle1[q_];
    d_ = s1 < 3 ? 2 : s1 < 6 ? 5 : 10;
    n_ = shared.Shuffle3[q_] % (d_ - 1) + 1;
    arrow_key_hint(LY0, RY0);
    set_colour(6);
    print_at(16, 2, n_);
    print_at(16, 4, d_);
    print_at(20, 3, "に");
    draw_line(at(258, 115), step(50, 0), 13);
    enter_hint(11, 363);
    number_line_B();
    print_at(4, 6, "0                      1   (m)");
    print_at(4, 8, "↑");
    position_ = 0;
    right_ = 10 * n_ / d_;
    step_ = 1;
  } else if (step_ == 1) {
    set_colour(7);
    print_at(22, 1, "======");
    print_at(22, 5, "======");
    print_over(4, 3, 11, "小 数 で は ");
    print_at(20, 3, "  ＝  ");
    right_ = static_cast<double>(n_) / d_;
    step_ = 2;
  } else {
    step_ = 0;
    step_word_ = "TUGI";
  }
}

// [7] and [8]: the two mixed numbers from the orders, the right value, and the answer's whole
// part (0 when the answer has none).
int Bunsu42Run::mixed_operands(bool sum, bool low) {
  const int s1 = shared.Shuffle1[q_], s2 = shared.Shuffle2[q_], s3 = shared.Shuffle3[q_];
  const int t1 = shared.Shuffle1[q_ + 1], t3 = shared.Shuffle3[q_ + 1];
  if (sum) {
    d_ = s1 % 6 + 4;
    a_ = s3 % (d_ - 2) + 1;
    b_ = low ? s2 % (d_ - a_ - 1) + 1 : s2 % (d_ - 3) + 2;
    if ((a_ + b_) % d_ == 0) ++b_;
    w1_ = t1 % 3;
    w2_ = t3 % 3;
    right_ = w1_ + w2_ + static_cast<double>(a_ + b_) / d_;
    return w1_ + w2_ + (a_ + b_) / d_;
  }
  d_ = low ? s1 % 7 + 3 : s1 % 6 + 4;
  a_ = low ? s3 % (d_ - 2) + 1 : s3 % (d_ - 3) + 2;
  b_ = low ? s2 % (d_ - a_ - 1) + 1 : s2 % (d_ - 2) + 1;
  if (a_ == b_) ++a_;
  const int borrow = a_ < b_ ? 1 : 0;
  w1_ = borrow + t1 % 5;
  w2_ = w1_ == 0 ? 0 : t3 % w1_;
  right_ = w1_ - w2_ + static_cast<double>(a_ - b_) / d_;
  return w1_ - w2_ - borrow;
}

// The two mixed numbers, the sign and the answer's bar between the rules.
void Bunsu42Run::mixed_expression(bool sum) const {
  set_colour(1);
  print_at(4, 1, repeat_char(30, "="));
  set_colour(6);
  print_at(9, 2, a_);
  if (w1_ != 0) print_using_at(6, 3, "#", w1_);
  print_at(9, 4, d_);
  draw_line(at(130, 114), step(60, 0), 13);
  set_colour(4);
  print_at(18, 2, b_);
  if (w2_ != 0) print_using_at(16, 3, "#", w2_);
  print_at(18, 4, d_);
  draw_line(at(282, 114), step(60, 0), 9);
  set_colour(7);
  print_at(13, 3, sum ? "＋" : "－");
  print_at(22, 3, "＝");
  draw_line(at(430, 114), step(60, 0), 14);
  set_colour(1);
  print_at(4, 5, repeat_char(30, "="));
}

// Both numbers as tapes on the number line from 0 to 6, end to end for a sum, one under the
// other for a difference; levels 1 and 2 divide them into parts of 1/d.
void Bunsu42Run::mixed_tapes(bool sum, bool low) const {
  set_colour(7);
  number_line_E(280);
  print_at(1, 7, "0     1     2     3     4     5     6");
  const double first = 100 * (w1_ + static_cast<double>(a_) / d_);
  const double second = 100 * (w2_ + static_cast<double>(b_) / d_);
  const double part = 100.0 / d_;
  if (sum) {
    edged_box(16, 330, first, 40, 14, 13);
    edged_box(16 + first, 330, second, 40, 14, 9);
    if (low) {
      const int parts = a_ + b_ + (w1_ + w2_) * d_;
      for (int k = 1; k <= parts; ++k) outline_box(16, 330, part * k, 40, 1);
    }
  } else {
    edged_box(16, 310, first, 20, 14, 13);
    edged_box(16, 350, second, 20, 14, 9);
    if (low) {
      const int parts = a_ + w1_ * d_;
      for (int k = 1; k <= parts; ++k) outline_box(16, 309, part * k, 62, 1);
    }
  }
}

void Bunsu42Run::mixed_sum_or_difference() {
  const bool sum = place_.row == 7;
  const bool low = place_.level <= 2;
  blank_cells(4, 2, 30);
  fresh_question();
  const int whole_part = mixed_operands(sum, low);
  mixed_expression(sum);
  mixed_tapes(sum, low);
  beep();
  ask_whole_ = whole_part != 0;
  cells_ = {1, 1};
}

void Bunsu42Run::setup() {
  switch (place_.row) {
    case 1:
      row1();
      break;
    case 2:
      row2();
      break;
    case 3:
    case 4:
      mixed_amount();
      break;
    case 5:
      if (step_ == 0) {
        kind_question();
      } else {
        conversion();
      }
      break;
    case 6:
      row6();
      break;
    default:
      mixed_sum_or_difference();
      break;
  }
}

Loop Bunsu42Run::read_answer(double& value) {
  const int row = place_.row;
  Loop loop = Loop::kConfirmed;
  if (row >= 7 || (row == 5 && converting_) || row == 3 || row == 4) {
    return mixed_number_entry(cells_, ask_whole_, value);
  }
  if (row == 6 && step_ == 2) {
    IN0(25, 3, 3, "");
  } else if (row == 6) {
    loop = kit_.number_line_marker(position_);
  } else if (row == 2) {
    loop = kit_.tape_fill(d_, position_);
  } else if (row == 1) {
    loop = kit_.cup_fill(d_, position_);
  } else {
    IN0(25, 3, 1, " 番 ");
  }
  value = to_number(shared.TypedText);
  return loop;
}

int Bunsu42Run::mark_colour() const {
  const int misses = static_cast<int>(shared.MissCount);
  return misses == 0 ? 11 : misses == 1 ? 13 : 5;
}

void Bunsu42Run::draw_mark(double v) {
  const int c = mark_colour();
  switch (place_.row) {
    case 1:
      outline_box(400 + 3 * shared.MissCount, 396, 20, -240 * v / d_, c);
      break;
    case 2:
      answer_box(16, 279, 400 * v / d_, 42, c);
      break;
    case 6:
      if (step_ == 2) {
        const double x = 80 + 320 * v;
        filled_triangle(at(x, 300), at(x - 8, 324), at(x + 8, 324), c, 1);
      } else {
        const double x = 80 + 32 * v;
        triangle(at(x, 300), at(x + 8, 324), at(x - 8, 324), c);
      }
      break;
    case 7:
      answer_box(16, 330, 100 * v, 40, c);
      break;
    case 8:
      answer_box(16 + 100 * (w2_ + static_cast<double>(b_) / d_), 350, 100 * v, 20, c);
      break;
    default:
      break;
  }
}

void Bunsu42Run::miss(double v) {
  BU0();
  shared.MissCount = shared.MissCount + 1;
  locate_cursor(30, 0);
  set_colour(shared.MissCount == 1 ? 6 : 2);
  if (place_.row == 5) {
    print_text("もう一度", kSemi);
  } else {
    BOX0(4, 0);
    print_text(v > right_ ? "大きい" : "小さい", kSemi);
  }
}

// To the thousandth: the value counts, not the form.
bool same_value(double typed, double right) {
  return floor(1000 * typed + 0.01) == floor(1000 * right + 0.01);
}

void Bunsu42Run::run() {
  shared.SessionMode = "";
  place_ = set_place(shared.Selection);
  TIMER0(3);
  count_ = table_cell(kCounts, place_.sel);
  int left = count_;
  shared.RunStart = timer_seconds();
  RND0(9);
  for (;;) {
    // The question head.
    shared.MissCount = 0;
    step_ = 0;
    converting_ = false;
    step_word_.clear();
    answer_text_.clear();
    if (run_ends_at_head()) return;
    bool more_steps = true;
    while (more_steps) {
      locate_cursor(20, 0);
      BOX0(20, 0);
      setup();
      // Its own tries, not answer_tries: the step word ends them, a miss blanks four cells.
      for (;;) {  // the tries
        if (step_word_ == "TUGI") {
          more_steps = false;
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        if (shared.MissCount > kRetryLimit) {
          X0LMT(answer_text_);
          more_steps = false;
          break;
        }
        double v = 0;
        if (read_answer(v) == Loop::kEscaped) step_word_ = "END9";
        if (step_word_ == "END9" || shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        draw_mark(v);
        if (same_value(v, right_)) {
          OK0();
          if (step_ == 0) {
            wait_ticks(30);
            more_steps = false;
          }
          break;
        }
        miss(v);
      }
    }
    ++q_;
    if (--left <= 0) return;
  }
}

}  // namespace

void BUNSU42T() {
  shared.UnitTitle = "    分    数  (2)";
  shared.MenuLines[1] = "[1] ○分の○リットルに--";
  shared.MenuLines[2] = "[2] ○分の○メートルに--";
  shared.MenuLines[3] = "[3] ○分の○デシリットル";
  shared.MenuLines[4] = "[4] ○分の○メートル ---";
  shared.MenuLines[5] = "[5] 真分数,仮分数,帯分数";
  shared.MenuLines[6] = "[6] 数直線(分,小数) ----";
  shared.MenuLines[7] = "[7] 分数の たし算 ------";
  shared.MenuLines[8] = "[8] 分数の ひき算 ------";
  shared.ChallengeMark = "";
  shared.HelpKey = "分  数 (2)";
}

void BUNSU42M() {
  {
    Bunsu42Run run;
    run.run();
  }
  set_colour(7, 0);
}

}  // namespace pk
