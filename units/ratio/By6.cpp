// BY6 "倍数と約数" (multiples and divisors), grade 6.
//
// [1] finds the nine multiples of a number in a times table, in any order; [2] a common multiple
// and [3] the least common multiple of two numbers, over their multiples on a number line; [4] a
// divisor of a number, [5] a common divisor and [6] the greatest common divisor of two numbers,
// drawn on bars; [7] whether a number is odd or even, shown on a strip of numbers; [8] a chain of
// divisors and multiples, each right answer the number of the next question. No challenge set.
//
// Departures from the template:
// - [1] is one question of nine answers: a multiple given before plays the chime and is asked
//   again ("もう こたえました"), a miss plays the buzzer and says "もう一度"; its third miss ends
//   the run at once;
// - every typed answer is drawn (a triangle on the number line, ticks across the bars, the strip)
//   before the verdict, with a 0.3 s pause; only whole numbers can be right, and in [8] only
//   those of at least 2, so that the chain never goes below 0;
// - RetryPrompt 1 for every type but [1] and [6], which keeps the wording the unit before left
//   (its size hint is against the greatest common divisor of the question's own numbers);
// - the message cells from (18, 0) blanked after every answer; no pause between questions.
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = "10101010 5 6 7 8 5 6 7 8 6 7 8 9 5 6 7 8 4 5 6 7 5 6 7 8 6 6 7 7";
constexpr int kRetryLimit = 2;

// Only a whole number can be a multiple or a divisor: \ and MOD would round 0.4 or 11.6 first.
bool whole(double v) { return v == floor(v); }

// The colour and the tick offset of a try by the misses already made on the question.
struct TryColour {
  int colour;
  int offset;
};
TryColour try_colour() {
  switch (static_cast<int>(shared.MissCount)) {
    case 1:
      return {13, 0};
    case 2:
      return {5, 24};
    default:
      return {11, 12};
  }
}

// The number line from 0 to 100 under the marks: a value v lies at x = 60 + 5v.
void number_line() {
  for (int i = 0; i <= 50; ++i) draw_line(at(60 + 10 * i, 378), step(0, -8), 14, kStyleSolid);
  for (int i = 0; i <= 10; ++i) draw_line(at(60 + 50 * i, 380), step(0, -20), 11, kStyleSolid);
  set_colour(5);
  print_at(2, 11, "0");
  print_at(36, 11, "100");
}

void triangle_mark(Point apex, Point left, Point right, int colour) {
  draw_polygon(apex, {left, right, apex}, colour);
}
void small_triangle(double v, int colour) {
  const double x = 60 + 5 * v;
  triangle_mark(at(x, 390), at(x - 6, 406), at(x + 6, 406), colour);
}
void big_triangle(double v, int colour) {
  const double x = 58 + 5 * v;
  triangle_mark(at(x, 390), at(x - 12, 422), at(x + 12, 422), colour);
}

// The question of two numbers on row 2: "A と B" and what is asked of them, A in green, B in
// cyan; the text colour stays white.
void two_numbers(int column, int a, int b, const char* asked) {
  locate_cursor(column, 2);
  set_colour(4);
  print_text(a, kSemi);
  set_colour(7);
  print_text("と", kSemi);
  set_colour(5);
  print_text(b, kSemi);
  set_colour(7);
  print_text(asked, kSemi);
}

class MultiplesRun {
 public:
  MultiplesRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  void page() {
    fill_box(at(0, 0), at(639, 479), 0);
    NO0(place_.r, place_.level, q_, n_);
    WAKU0(34);
  }
  void field(int column, int field_row, int length) {
    field_column_ = column;
    field_row_ = field_row;
    field_length_ = length;
  }

  void draw();
  // Types 2 to 8: right or not, with the feedback drawn.
  bool judge(double v);

  void times_table();
  void two_numbers_on_line();
  void divisor_bar();
  void two_bars();
  void odd_or_even();
  void chain();
  bool common_multiple(double v);
  bool divisor(double v);
  bool common_divisor(double v);
  bool parity(double v);
  bool chain_link(double v);

  const SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  int field_length_ = 2;
  double right_value_ = 0;  // what NG0 compares with
  bool ended_ = false;      // type 1: the ninth multiple was found
  // Type 1: the number, the multiples found (by quotient) and the last one given.
  int base_ = 0;
  bool found_[10] = {};
  double last_multiple_ = 0;
  // The other types' numbers.
  int a_ = 0, b_ = 0;
  int scale_ = 0;  // type 4: pixels a unit
  int chain_ = 0;  // type 8: the chain number
};

// --- Type 1: the multiples in the times table ----------------------------------------------------

void MultiplesRun::times_table() {
  if (q_ == 1) {
    set_colour(6);
    for (int r = 1; r <= 9; ++r) {
      for (int k = 1; k <= 9; ++k) print_using_at(8 + 3 * k, r, "##", k * r);
    }
    base_ = shared.Shuffle1[1] % 8 + 2;
    NO0(place_.r, place_.level, q_, n_);
    print_at(0, 2, " ", base_, "の");  // in the colour NO0 leaves
    print_at(0, 4, " 倍数は");
    set_colour(1);
    print_using_at(0, 8, "(##以下)", 9 * base_ + 1);
    set_colour(3);
    for (bool& f : found_) f = false;
    if (level() >= 3) fill_box(at(136, 33), at(638, 330), 2);  // the table hidden
    field(3, 6, 2);
    return;
  }
  // The multiple found last, in its cell of the table and on the line.
  set_colour(2);
  print_using_at(3 * int_div(last_multiple_, base_) + 8, base_, "##", last_multiple_);
  big_triangle(last_multiple_, 5);
  if (q_ == 10) {
    TIMER0(4);
    ended_ = true;
    return;
  }
  set_colour(3);
}

// --- Types 2 and 3: common multiples -------------------------------------------------------------

void MultiplesRun::two_numbers_on_line() {
  page();
  a_ = shared.Shuffle2[q_] % 8 + 2;
  b_ = shared.Shuffle1[q_] % 7 + 2;
  if (a_ == b_) ++b_;
  number_line();
  two_numbers(4, a_, b_, row() == 2 ? "の公倍数は ?" : "の最小公倍数は ?");
  const int numbers[] = {a_, b_};
  const int tick_colours[] = {9, 11};
  for (int j = 0; j < 2; ++j) {
    const int m = numbers[j];
    set_colour(4 + j);
    print_at(0, 4 + j, m, "の倍数→");
    if (level() == 1) {
      for (int k = 1; k <= 8; ++k) print_using_at(3 * k + 8, 4 + j, "##", m * k);
      print_text(" ･･･", kSemi);
    }
    for (int i = 0;; ++i) {  // the ticks of the multiples, up to the first one past x = 530
      const int x = 60 + 5 * m * i;
      draw_line(at(x, 244 + 60 * j), step(0, 32), tick_colours[j], kStyleSolid);
      if (x > 530) break;
    }
  }
  if (level() >= 3) filled_box(180, 786, 440, 80, 5);  // below the window: nothing of it shows
  // The least common multiple: two different numbers of 2 to 9 share no divisor above 4.
  int g = 1;
  for (int k = 1; k <= 4; ++k) {
    if (a_ % k == 0 && b_ % k == 0) g = k;
  }
  right_value_ = row() == 2 ? 0 : a_ * b_ / g;
  field(30, 2, 2);
  shared.RetryPrompt = 1;
}

bool MultiplesRun::common_multiple(double v) {
  const TryColour c = try_colour();
  small_triangle(v, c.colour);
  TIMER0(3);
  if (!whole(v)) return false;
  if (row() == 3) return v == right_value_;
  return int_mod(v, a_) == 0 && int_mod(v, b_) == 0 && v != 0;
}

// --- Types 4 to 6: divisors on bars --------------------------------------------------------------

void MultiplesRun::divisor_bar() {
  page();
  const int x = shared.Shuffle2[q_] % 8 + 2;
  int y = shared.Shuffle1[q_] % 7 + 2;
  if (x == y) ++y;
  a_ = x * y;  // N, never prime
  scale_ = 6 - a_ / 20;
  const int length = a_ * scale_;
  set_colour(7);
  print_at(3, 2, a_, "の約数は(1と", right_text(to_text(a_), 2), "を除く) ?");
  filled_box(100, 248, length, 64, 3);
  draw_polygon(at(100, 200),
               {at(108, 208), at(100, 200), at(108, 192), at(100, 200), at(100 + length, 200),
                at(92 + length, 208), at(100 + length, 200), at(92 + length, 192)},
               14);
  print_at(length / 16 + 5, 5, a_);
  field(33, 2, 2);
  // A divisor has no single right value: the hint says "もう" "いちど".
  shared.RetryPrompt = 1;
  right_value_ = 0;
}

bool MultiplesRun::divisor(double v) {
  const int n = a_;
  const bool right = whole(v) && v > 1 && v != n && int_mod(n, v) == 0;
  const TryColour c = try_colour();
  if (round_whole(v) != 0) {  // a value that rounds to 0 divides nothing: no ticks
    for (long i = 0; i <= int_div(n, v); ++i) {
      draw_line(at(100 + scale_ * v * i, 248), step(0, 64), c.colour, kStyleSolid);
    }
  }
  set_colour(6);
  if (right) print_at(6, 10, v, "が", int_div(n, v), "こ");
  TIMER0(3);
  return right;
}

void MultiplesRun::two_bars() {
  page();
  const int x = shared.Shuffle2[q_] % 7 + 2;
  int y = shared.Shuffle1[q_] % 7 + 2;
  if (x == y) ++y;
  const int g = shared.Shuffle1[q_] % 8 + 2;
  a_ = x * g;
  b_ = y * g;
  two_numbers(3, a_, b_, row() == 5 ? "の公約数は ?" : "の最大公約数は ?");
  print_at(10, 4, "(１を除く)");
  filled_box(28, 208, 8 * a_, 60, 9);
  filled_box(28, 340, 8 * b_, 60, 3);
  field(30, 2, 2);
  if (row() == 5) {
    shared.RetryPrompt = 1;  // any common divisor: no single right value
    right_value_ = 0;
  } else {
    // The greatest common divisor of this question's numbers, so that the size hint is true.
    right_value_ = 0;
    for (int k = 1; k <= 9; ++k) {
      if (a_ % (g * k) == 0 && b_ % (g * k) == 0) right_value_ = g * k;
    }
  }
}

bool MultiplesRun::common_divisor(double v) {
  bool right = whole(v) && v > 1 && int_mod(a_, v) == 0 && int_mod(b_, v) == 0;
  if (right && row() == 6) right = v == right_value_;
  const TryColour c = try_colour();
  if (round_whole(v) != 0) {
    const int m = std::max(a_, b_);
    for (long i = 0; i <= int_div(m, v); ++i) {
      draw_line(at(28 + 8 * v * i, 296 + c.offset), step(0, -16), c.colour, kStyleSolid);
    }
    if (right) {  // the cuts across both bars
      for (long i = 0; i <= int_div(a_, v); ++i) {
        draw_line(at(28 + 8 * v * i, 208), step(0, 60), 0, kStyleDotted);
      }
      for (long i = 0; i <= int_div(b_, v); ++i) {
        draw_line(at(28 + 8 * v * i, 340), step(0, 60), 0, kStyleDotted);
      }
    }
  }
  TIMER0(3);
  return right;
}

// --- Type 7: odd and even ------------------------------------------------------------------------

void MultiplesRun::odd_or_even() {
  page();
  a_ = shared.Shuffle2[q_] * (2 * level() - 1);
  right_value_ = 2 - a_ % 2;  // 1 odd, 2 even
  locate_cursor(4, 2);
  set_colour(6);
  print_text(a_, kSemi);
  set_colour(7);
  print_text("は偶数? 奇数? →", kSemi);
  print_at(2, 5, "奇数→１番");
  print_at(2, 7, "偶数→２番");
  set_colour(7);
  field(25, 2, 1);
  shared.RetryPrompt = 1;
}

bool MultiplesRun::parity(double v) {
  if (shared.MissCount == 0) {  // the strip of the numbers around it, odd above even
    const int n = a_;
    const int t = n / 10 - (n % 10 == 0 ? 1 : 0);
    for (int k = 1; k <= 16; ++k) {
      const int m = 10 * t + k;
      set_colour(m == n ? 14 : m % 2 == 1 ? 4 : 5);
      print_using_at((k + 1) / 2 * 3 + 10, m % 2 == 1 ? 5 : 7, "##", m);
    }
    TIMER0(3);
  }
  return v == right_value_;
}

// --- Type 8: a chain of divisors and multiples ---------------------------------------------------

void MultiplesRun::chain() {
  if (q_ == 1) {
    fill_box(at(0, 0), at(319, 239), 0);
    chain_ = shared.Shuffle2[5] * 35;
  }
  NO0(place_.r, place_.level, q_, n_);
  WAKU0(34);
  const bool divisor_asked = q_ % 2 == 1;
  set_colour(7);
  blank_cells(4, 2, 34);
  print_text(chain_, "の", divisor_asked ? "約数は ?" : "倍数は ?", kSemi);
  set_colour(1);
  blank_cells(4, 5, 34);
  print_text("( 1 と", chain_, "をのぞく)  ", kSemi);
  number_line();
  field(30, 2, 3);
  shared.RetryPrompt = 1;
  right_value_ = 0;
}

bool MultiplesRun::chain_link(double v) {
  // Every number of the chain is a whole number of at least 2, as a divisor is: a negative
  // divisor or multiple would lead it below 0, off the number line.
  if (!whole(v) || v < 2 || v == chain_) return false;
  const bool divisor_asked = q_ % 2 == 1;
  if (divisor_asked ? int_mod(chain_, v) != 0 : int_mod(v, chain_) != 0) return false;
  const int next = divisor_asked ? static_cast<int>(int_div(chain_, v)) : static_cast<int>(v);
  set_colour(q_);
  print_using_at(4 * (q_ - 1) + 1, 7, "###", next);
  big_triangle(next, 2 * q_ + 1);
  chain_ = next;
  return true;
}

// --- The run -------------------------------------------------------------------------------------

void MultiplesRun::draw() {
  switch (row()) {
    case 1:
      times_table();
      break;
    case 2:
    case 3:
      two_numbers_on_line();
      break;
    case 4:
      divisor_bar();
      break;
    case 5:
    case 6:
      two_bars();
      break;
    case 7:
      odd_or_even();
      break;
    default:
      chain();
  }
}

bool MultiplesRun::judge(double v) {
  switch (row()) {
    case 2:
    case 3:
      return common_multiple(v);
    case 4:
      return divisor(v);
    case 5:
    case 6:
      return common_divisor(v);
    case 7:
      return parity(v);
    default:
      return chain_link(v);
  }
}

void MultiplesRun::run() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);

  for (;;) {
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    draw();
    if (ended_) break;
    for (;;) {
      if (shared.MissCount > kRetryLimit) {
        X0LMT("");
        break;
      }
      IN0(field_column_, field_row_, field_length_, "");
      if (shared.TypedText == kEscText) {
        shared.EndStatus = kEscText;
        set_colour(7, 0);
        return;
      }
      const double v = to_number(shared.TypedText);
      blank_cells(18, 0, 22);
      if (row() == 1) {
        const long k = int_div(v, base_);
        if (whole(v) && int_mod(v, base_) == 0 && k < 10 && v > 0) {
          OK0();
          shared.MissCount = 0;
          if (found_[k]) {
            print_at(18, 0, "もう こたえました");
            continue;
          }
          found_[k] = true;
          last_multiple_ = v;
          break;
        }
        BU0();
        shared.MissCount = shared.MissCount + 1;
        print_at(30, 0, "もう一度");
        continue;
      }
      if (judge(v)) {
        OK0();
        break;
      }
      NG0(v, right_value_);
    }
    ++q_;
    if (row() == 1 && shared.MissCount > kRetryLimit) break;  // " まちがい " stays on the screen
    blank_cells(18, 0, 22);
    if (q_ > n_) break;
  }
  set_colour(7, 0);
}

}  // namespace

void BY6T() {
  shared.UnitTitle = "     倍数と約数";
  shared.MenuLines[1] = "[1] 倍      数  -------";
  shared.MenuLines[2] = "[2] 公  倍  数  -------";
  shared.MenuLines[3] = "[3] 最小公倍数  -------";
  shared.MenuLines[4] = "[4] 約      数  -------";
  shared.MenuLines[5] = "[5] 公  約  数  -------";
  shared.MenuLines[6] = "[6] 最大公約数  -------";
  shared.MenuLines[7] = "[7] 偶数と奇数  -------";
  shared.MenuLines[8] = "[8] 倍数と約数  -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "倍数と約数";
}

void BY6M() {
  MultiplesRun run;
  run.run();
}

}  // namespace pk
