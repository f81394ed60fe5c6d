// BUNSU51 "分  数" (fractions, grade 5).
//
// [1] b metres shared into d equal parts, written as the division b ÷ d; [2] the same written as
// the fraction b/d; [3] the division b ÷ d written as a fraction; [4] the same with a one-whole
// tape; [5] a decimal written as a fraction over 10 or 100 (halved at levels 2 and 4 when it
// can be); [6] a fraction equal to a given one; [7] a given fraction reduced; [8] a common
// denominator of two fractions and both numerators converted to it, a question of three parts.
// Every question draws its tape; the tapes of [1] to [4] are dealt out part by part. No
// challenge set.
//
// Departures from the template:
// - fractions are typed as two digits 1 to 9 in the unit's own DigitPairEntry (rows 1 to 4, 6
//   and 7) and judged by value, so any equal fraction counts; [6] and [7] want another numerator
//   than the given one;
// - a line as long as every typed answer stays under the tape, one a try;
// - a common denominator in [8] must be a whole number of at least 1 that both denominators
//   divide; anything else is a miss and draws no ticks;
// - [8] tests the time at each of its three parts; RetryPrompt 1.
#include <string>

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
#include "units/fractions/fraction_rules.h"
#include "units/fractions/fraction_screen.h"

namespace pk {

namespace {

using namespace fractions;

const std::string kCounts = " 3 5 7 9 5 6 7 8 5 6 7 8 6 7 8 9 5 6 7 8 4 5 6 7 5 6 7 8 1 2 3 4";
constexpr int kRetryLimit = 2;

// The graphics colour of the line a try draws: 11, 13, 5 for the first, second, third try.
int try_colour() {
  const int misses = static_cast<int>(shared.MissCount);
  return misses == 0 ? 11 : misses == 1 ? 13 : 5;
}

class Bunsu51Run {
 public:
  void run();

 private:
  void exercise();
  bool read_answer();
  bool judge();
  void after_answer();

  void metres_question();
  void one_whole_tape(int parts, int moved);
  void division_question();
  void decimal_question();
  void equal_fraction_question();
  void common_denominator_part();

  Loop digit_pair_entry(int column, int row);

  SetPlace place_;
  int row_ = 0;
  int q_ = 1;
  int n_ = 0;
  int parts_left_ = 0;
  int b_ = 0, d_ = 0;
  int b1_ = 0, d1_ = 0, b2_ = 0, d2_ = 0, m_ = 0;
  int x_ = 0, k_ = 0;           // [5]: the expected numerator over the shown denominator
  int first_ = 0, second_ = 0;  // the two digits of DigitPairEntry
  double typed_ = 0;            // the typed value (a fraction's quotient)
  int metre_pixels_ = 144;
  int column_ = 0, row_field_ = 0, length_ = 2;
};

// The question's part of the window cleared: all of it at the first question, else from y.
void fresh_screen(int q, double y) { blank_window_from(q == 1 ? 0 : y); }

Loop Bunsu51Run::digit_pair_entry(int column, int row) {
  int c2 = column, r2 = row;
  if (row_ == 1) {
    c2 += 5;
  } else if (row_ <= 3) {
    c2 += 7;
  } else {
    r2 -= 2;
  }
  auto is_digit = [](int code) { return code >= '1' && code <= '9'; };
  for (;;) {
    blank_cells(column, row, 1);
    print_text("_", kSemi);
    blank_cells(c2, r2, 1);
    int code = 0;
    do {
      code = next_key_code();
      if (code == kKeyEsc) return Loop::kEscaped;
    } while (!is_digit(code));
    first_ = code - '0';
    print_over(column, row, 1, std::string(1, static_cast<char>(code)));
    print_over(c2, r2, 1, "_");
    if (row_ == 6 || row_ == 7) {
      const double y = 270 + 16 * shared.MissCount;
      filled_box(32, y, 500, 8, 0);
      for (int i = 0; i <= first_; ++i) {
        draw_line(at(32 + 500.0 * i / first_, y), step(0, 8), attempt_colour());
      }
    }
    code = next_key_code();
    if (code == kKeyEsc) return Loop::kEscaped;
    if (!is_digit(code)) continue;
    second_ = code - '0';
    print_over(c2, r2, 1, std::string(1, static_cast<char>(code)));
    code = next_key_code();
    if (code == kKeyEsc) return Loop::kEscaped;
    if (code == kKeyEnter || code == ' ') return Loop::kConfirmed;
  }
}

void Bunsu51Run::metres_question() {
  fresh_screen(q_, 68);
  NO0(place_.r, place_.level, q_, n_);
  WAKU0(34);
  b_ = shared.Shuffle2[q_] % 3 + 1;
  d_ = shared.Shuffle1[q_] % 7 + 3;
  set_colour(7);
  locate_cursor(3, 2);
  if (row_ == 1) {
    print_text(to_text(b_), "m の", to_text(d_), "等分 割り算では    ÷  ", kSemi);
  } else if (row_ == 2) {
    print_text(b_, "m の", d_, "等分 分数では    分の   ", kSemi);
  } else {
    print_text(b_, "÷", d_, "を 分数にすると    分の   ", kSemi);
  }
  if (place_.level <= 2) {
    // One tape of b metres; every part a whole number of pixels.
    const int p = d_ == 5 || d_ == 7 ? 140 : 144;
    metre_pixels_ = p;
    filled_box(64, 160, p * b_, 16, 11);
    draw_line(at(64, 152), step(0, 4), 9);
    for (int i = 1; i <= b_; ++i) outline_box(63, 160, 2 + p * i, 16, 15);
    print_at(1, 4, "0");
    print_at(4 + 10 * b_, 4, right_text(to_text(b_), 1));
    const double u = static_cast<double>(p) * b_ / d_;
    for (int i = 0; i <= d_; ++i) draw_line(at(64 + u * i, 184), step(0, 10), 11);
    TIMER0(2);
    // Dealt out part by part into a stack.
    for (int i = 1; i <= d_; ++i) {
      fill_box(at(64 + u * (d_ - i), 161), step(u, 14), 0);
      PI0();
      set_colour(1);
      print_over(16, 10, 5, "(", i, ")");
      filled_box(64, 220 + 20 * i, u, 12, 11);
    }
  } else {
    // b tapes of one metre; one part of each makes b/d m.
    for (int j = 1; j <= b_; ++j) edged_box(64, 124 + 40 * j, 520, 20, 15, 3);
    print_at(0, 5, "0");
    print_at(38, 5, "1");
    for (int j = 1; j <= b_; ++j) {
      for (int i = 1; i <= d_; ++i) {
        draw_line(at(64 + 520.0 * i / d_, 124 + 40 * j + 16), step(0, -4), 15);
      }
    }
    TIMER0(3);
    for (int j = 0; j <= b_ - 1; ++j) {
      filled_box(65, 166 + 40 * j, 520.0 / d_ - 1, 16, 0);
      PI0();
      filled_box(64 + 520.0 * j / d_, 328, 520.0 / d_ - 2, 20, 3);
    }
  }
  set_colour(7);
  column_ = 28;
  row_field_ = 2;
}

// A tape of one whole (500 pixels) in `parts` parts, the first `moved` of them taken down.
void Bunsu51Run::one_whole_tape(int parts, int moved) {
  filled_box(40, 172, 500, 24, 3);
  outline_box(40, 170, 500, 28, 15);
  for (int i = 0; i <= parts; ++i) draw_line(at(40 + 500.0 * i / parts, 230), step(0, 8), 9);
  TIMER0(3);
  beep();
  const double w = 500.0 * moved / parts;
  filled_box(41, 172, w, 24, 0);
  filled_box(40, 260, w, 26, 3);
}

void Bunsu51Run::division_question() {
  fresh_screen(q_, 64);
  blank_cells(30, 1, 2);
  blank_cells(30, 3, 2);
  WAKU0(24);
  NO0(place_.r, place_.level, q_, n_);
  d_ = (shared.Shuffle2[q_] * shared.Shuffle3[q_]) % 7 + 2;
  b_ = random_below(d_ - 1) + 1;
  set_colour(4);
  print_at(4, 2, b_, "÷", d_, "を分数にすると  ");
  draw_line(at(460, 83), step(48, 0), 14);
  one_whole_tape(d_, b_);
  set_colour(7);
  column_ = 30;
  row_field_ = 3;
}

void Bunsu51Run::decimal_question() {
  fresh_screen(q_, 64);
  const bool hundredths = place_.level >= 3;
  k_ = hundredths ? 100 : 10;
  blank_cells(30, 1, 2);
  blank_cells(30, 3, 3);
  WAKU0(24);
  NO0(place_.r, place_.level, q_, n_);
  b_ = random_below(hundredths ? 99 : 9) + 1;
  d_ = k_;
  x_ = b_;
  const bool halved = place_.level % 2 == 0 && b_ % 2 == 0;
  if (halved) {
    k_ /= 2;
    x_ = b_ / 2;
  }
  set_colour(4);
  // b / d as the program prints a number: "0" and then " .3 ", so 0.3 reads "0 .3".
  print_at(4, 2, "0", static_cast<double>(b_) / d_, " を 分数にすると  ");
  draw_line(at(470, 80), step(70, 0), 14);
  print_at(halved ? 30 : 29, 3, k_);
  length_ = hundredths ? 3 : 2;
  one_whole_tape(d_, b_);
  set_colour(7);
  column_ = 31;
  row_field_ = 1;
}

void Bunsu51Run::equal_fraction_question() {
  fresh_screen(q_, 64);
  locate_cursor(32, 1);
  BOX0(2, 0);
  locate_cursor(32, 3);
  BOX0(2, 0);
  WAKU0(20);
  NO0(place_.r, place_.level, q_, n_);
  set_colour(4);
  if (row_ == 6) {
    int d0 = shared.Shuffle2[q_ + 1] % 6 + 2;
    int b0 = shared.Shuffle1[q_] % (d0 - 1) + 1;
    int times = 2;
    const int s3 = shared.Shuffle3[q_];
    if (s3 % 3 == 0) {
      times *= 3;
    } else if (s3 % 4 == 0) {
      times *= 5;
    }
    b_ = b0 * times;
    d_ = d0 * times;
    print_at(4, 2, "大きさの等しい分数は");
  } else {
    const int f = shared.Shuffle3[q_ + 1] % 4 + 2;
    const int d0 = shared.Shuffle2[q_ + 1] % 7 + 2;
    const int b0 = shared.Shuffle1[q_] % (d0 - 1) + 1;
    b_ = b0 * f;
    d_ = d0 * f;
    print_at(5, 2, "約 分 す る と　　　　");
  }
  set_colour(6);
  print_over(25, 3, 4, d_);
  print_over(25, 1, 4, b_);
  print_at(30, 2, "=");
  draw_line(at(400, 84), step(60, 0), 13);
  draw_line(at(520, 84), step(60, 0), 14);
  draw_box(at(30, 214), at(530, 240), 14);
  for (int i = 0; i <= d_; ++i) draw_line(at(32 + 500.0 * i / d_, 192), step(0, 8), 9);
  TIMER0(2);
  beep();
  filled_box(32, 216, 500.0 * b_ / d_, 22, 3);
  set_colour(1);
  print_at(7, 10, "(かんたんな分数に)");
  set_colour(7);
  column_ = 34;
  row_field_ = 3;
}

void Bunsu51Run::common_denominator_part() {
  if (parts_left_ == 3) {
    fresh_screen(q_, 16);
    d1_ = shared.Shuffle3[q_ + 1] % 7 + 2;
    b1_ = shared.Shuffle2[q_ + 1] % (d1_ - 1) + 1;
    d2_ = (d1_ + b1_) % 7 + 2;
    b2_ = shared.Shuffle1[q_] % (d2_ - 1) + 1;
    if (d1_ == d2_) ++d2_;
    set_colour(4);
    print_at(0, 3, d1_);
    print_at(0, 1, b1_);
    print_at(3, 2, "と");
    draw_line(at(8, 86), step(32, 0), 9);
    print_at(6, 3, d2_);
    print_at(6, 1, b2_);
    draw_line(at(100, 86), step(32, 0), 9);
    print_at(9, 2, "の");
    NO0(place_.r, place_.level, q_, n_);
    print_at(12, 1, "============");
    print_at(12, 3, "============");
    set_colour(4);
    print_at(12, 2, "共通の分母は");
    outline_box(31, 173, 502, 28, 14);
    filled_box(32, 174, 500.0 * b1_ / d1_, 26, 9);
    for (int i = 0; i <= d1_; ++i) draw_line(at(32 + 500.0 * i / d1_, 210), step(0, 8), 9);
    for (int i = 0; i <= d2_; ++i) draw_line(at(32 + 500.0 * i / d2_, 324), step(0, -8), 3);
    outline_box(31, 333, 502, 28, 14);
    filled_box(32, 334, 500.0 * b2_ / d2_, 26, 3);
    set_colour(7);
    column_ = 27;
    row_field_ = 2;
    length_ = 2;
  } else if (parts_left_ == 2) {
    blank_cells(27, 2, 8);
    blank_cells(30, 0, 8);
    set_colour(7);
    print_over(9, 2, 15, "     分 子 は  ");
    draw_line(at(416, 86), step(52, 0), 14);
    draw_line(at(528, 86), step(52, 0), 14);
    print_over(26, 3, 4, m_);
    print_over(33, 3, 4, m_);
    column_ = 27;
    row_field_ = 1;
  } else {
    blank_cells(30, 0, 8);
    print_over(30, 2, 2, "と");
    column_ = 34;
    row_field_ = 1;
  }
}

void Bunsu51Run::exercise() {
  switch (row_) {
    case 1:
    case 2:
    case 3:
      metres_question();
      break;
    case 4:
      division_question();
      break;
    case 5:
      decimal_question();
      break;
    case 6:
    case 7:
      equal_fraction_question();
      break;
    default:
      common_denominator_part();
      break;
  }
}

// False on Esc.
bool Bunsu51Run::read_answer() {
  if (row_ == 5 || row_ == 8) {
    IN0(column_, row_field_, length_, "");
    typed_ = to_number(shared.TypedText);
    return shared.TypedText != kEscText;
  }
  if (digit_pair_entry(column_, row_field_) == Loop::kEscaped) return false;
  // Row 1 takes the dividend first, the others the denominator.
  typed_ =
      row_ == 1 ? static_cast<double>(first_) / second_ : static_cast<double>(second_) / first_;
  return true;
}

bool Bunsu51Run::judge() {
  const int numerator = row_ == 1 ? first_ : second_;
  const int denominator = row_ == 1 ? second_ : first_;
  switch (row_) {
    case 5:
      return typed_ == x_;
    case 6:
    case 7:
      return numerator * d_ == b_ * denominator && numerator != b_;
    case 8:
      if (parts_left_ == 3) {
        // A common denominator must be a whole number of at least 1; only then its ticks.
        if (!(typed_ >= 1) || floor(typed_) != typed_) return false;
        const double y = 256 + 16 * shared.MissCount;
        for (int i = 0; i <= typed_; ++i) {
          draw_line(at(32 + 500.0 * i / typed_, y), step(0, 8), attempt_colour());
        }
        if (!common_denominator(typed_, d1_, d2_)) return false;
        m_ = static_cast<int>(typed_);
        return true;
      }
      if (parts_left_ == 2) return b1_ * m_ == typed_ * d1_;
      return typed_ == b2_ * (m_ / d2_);
    default:
      return numerator * d_ == b_ * denominator;
  }
}

void Bunsu51Run::after_answer() {
  const int tries = static_cast<int>(shared.MissCount);
  switch (row_) {
    case 1:
    case 2:
    case 3: {
      const bool one_tape = place_.level <= 2;
      const double y = (one_tape ? 212 : 300) + 4 * tries;
      draw_line(at(64, y), step(typed_ * (one_tape ? metre_pixels_ : 520), 0), try_colour());
      if (row_ != 1) {
        print_over(32, 10, 3, first_);
        draw_line(at(500, 313), step(60, 0), 14);
        print_over(32, 8, 3, second_);
      }
      TIMER0(3);
      break;
    }
    case 4:
      draw_line(at(40, 300 + 8 * tries), step(500 * typed_, 0), try_colour());
      TIMER0(2);
      break;
    case 5:
      draw_line(at(40, 300 + 8 * tries), step(500 * typed_ / k_, 0), try_colour());
      break;
    case 6:
    case 7:
      draw_line(at(32, 274 + 16 * tries), step(500 * typed_, 0), attempt_colour());
      TIMER0(2);
      break;
    default:
      TIMER0(2);
      break;
  }
}

void Bunsu51Run::run() {
  shared.SessionMode = "";
  shared.RetryPrompt = 1;
  place_ = set_place(shared.Selection);
  row_ = place_.row;
  n_ = table_cell(kCounts, place_.sel);
  int left = n_;
  shared.RunStart = timer_seconds();
  RND0(9);
  for (;;) {
    shared.MissCount = 0;
    parts_left_ = row_ == 8 ? 3 : 0;
    length_ = 2;
    bool question_done = false;
    while (!question_done) {  // a part
      if (run_ends_at_head()) return;
      exercise();
      for (;;) {  // the retry point
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        if (shared.MissCount > kRetryLimit) {
          X0LMT("");
          question_done = true;
          break;
        }
        CLE0();
        if (!read_answer()) {
          shared.EndStatus = kEscText;
          return;
        }
        const bool right = judge();
        after_answer();
        if (right) {
          OK0();
          if (row_ == 8 && --parts_left_ > 0) break;
          question_done = true;
          break;
        }
        NG0(typed_, 0);
        if (row_ == 8 && parts_left_ == 3) row_field_ = 3;  // a retry one row lower
      }
    }
    ++q_;
    --left;
    TIMER0(1);
    blank_cells(30, 0, 10);
    if (left <= 0) return;
  }
}

}  // namespace

void BUNSU51T() {
  shared.UnitTitle = "    分  数  (5年)";
  shared.MenuLines[1] = "[1] 等分と割り算 ------";
  shared.MenuLines[2] = "[2] 等分と分  数 ------";
  shared.MenuLines[3] = "[3] 割り算と分数(1)----";
  shared.MenuLines[4] = "[4] 割り算と分数(2)----";
  shared.MenuLines[5] = "[5] 小数と分  数 ------";
  shared.MenuLines[6] = "[6] 大きさの等しい分数 -";
  shared.MenuLines[7] = "[7] 約       分 -------";
  shared.MenuLines[8] = "[8] 通       分 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "分 数 (5年)";
}

void BUNSU51M() {
  {
    Bunsu51Run run;
    run.run();
  }
  set_colour(7, 0);
}

}  // namespace pk
