// BUNJJ62 "分数の計算(2)" (calculating with fractions 2), grade 6.
//
// [1] minutes as a fraction of an hour, [3] seconds as a fraction of a minute; [2] a fraction of
// an hour in minutes, [4] of a minute in seconds; [5] and [6] how many times one quantity is
// another, answered with a fraction (and, when it reduces to one over 1, with the whole number);
// [7] and [8] a fraction of a quantity, answered with a whole number. Each question draws a scale
// with a bar for the given quantity and a dotted box for every answer given. Fractions are typed
// into one fraction of the fraction grid, whole numbers into IN0. Levels differ in the number of
// questions only. No challenge set.
//
// Departures from the template:
// - a fraction with a denominator of 0 gets "できない", a missing number "入力不足", an unreduced
//   one " 約分を ": none costs a miss; a fraction answer takes whole numbers from 1 up;
// - the whole number after a fraction over 1 ([5], [6]) may be tried without limit, a wrong try
//   only buzzing;
// - a question given up shows " まちがい " twice (two pauses) and ends the run as failed, with
//   EndStatus empty; T0LMT ends the run on "END9" only;
// - both fraction fields start empty at every question, as the screen shows them;
// - RetryPrompt 1.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/fractions/fraction_grid.h"

namespace pk {

namespace {

using namespace fractions;

const std::string kCounts = " 3 4 4 5 3 4 4 5 3 4 4 5 3 4 4 5 3 4 4 5 3 4 4 5 3 4 4 5 3 4 4 5";
constexpr int kRetryLimit = 2;
const std::string kEnd = "END9";
const std::string kStepDone = "CW01";

// The calculation units' grid, reduced: one fraction of half-width digits, three rows higher.
const GridVariant kReducedGrid{
    .layouts = LayoutTable::kCalculation,
    .filters_keys = true,
    .full_width = false,
    .cursor_colour = 15,
    .erase_x = 224,
    .erase_length = 360,
    .extra_erase = {480, 165, 30},
    .field_row_shift = -3,
};

// The unit words of rows 5 to 8, by Shuffle3(q) MOD 8.
const char* const kUnitWords[8] = {"cm", "分", "kg", "人", "mm", "円", "cm", "秒"};

int S1(int q) { return shared.Shuffle1[q]; }
int S2(int q) { return shared.Shuffle2[q]; }
int S3(int q) { return shared.Shuffle3[q]; }

void rules() {
  set_colour(7);
  print_at(4, 2, repeat_char(32, "="));
  print_at(4, 6, repeat_char(32, "="));
}

void bar(double x, double y, double length) { draw_line(at(x, y), step(length, 0), 14); }

// Rows 1 to 4: 60 small units to one large unit over 360 pixels, the given quantity's bar.
void time_scale(const std::string& small, const std::string& large, double quantity) {
  draw_box(at(40, 360), at(580, 268), 14);
  for (int i = 1; i <= 17; ++i) draw_line(at(40 + 30 * i, 360), step(0, -20), 14);
  for (const double x : {220, 400}) draw_line(at(x, 360), at(x, 268), 14);
  set_colour(7);
  print_at(2, 7, "0");
  print_at(13, 7, "30");
  print_at(24, 7, "60");
  print_at(34, 7, "90", small);
  print_at(2, 11, "0");
  print_at(13, 11, " ");
  print_at(24, 11, "1");
  print_at(34, 11, large);
  filled_box(41, 284, 6 * quantity, 40, 3);
}

// Rows 5 to 8: the whole base quantity over 300 pixels, the given part a/b of it.
void multiple_scale(double a, double b) {
  draw_box(at(40, 268), at(340, 360), 14);
  for (int i = 1; i <= 9; ++i) draw_line(at(40 + 30 * i, 360), step(0, -20), 14);
  draw_line(at(190, 360), at(190, 268), 14);
  filled_box(40, 284, 300 * a / b, 40, 3);
}

// The dotted box of a typed answer over the scale, in the colour of the misses so far.
void answer_box(double x, double length) {
  CLE0();
  outline_box(x, 284, length, 40, attempt_colour(), kStyleDotted);
}

// A message printed straight at (30, 0).
void say(const std::string& text, int colour) {
  blank_cells(30, 0, 10);
  if (colour >= 0) set_colour(colour);
  print_text(text, kSemi);
}

class Bunjj62Run {
 public:
  void run();

 private:
  std::string exercise();
  std::string time_fraction();   // rows 1 and 3
  std::string time_amount();     // rows 2 and 4
  std::string times_fraction();  // rows 5 and 6
  std::string whole_times();     // rows 5 and 6, a fraction over 1
  std::string part_of();         // rows 7 and 8
  bool given_up() const;
  Loop fraction(int base_column, int width);

  FractionGrid grid_{kReducedGrid};
  SetPlace place_;
  int row_ = 1;
  int q_ = 1, count_ = 0;
  int step_ = 0;  // FractionStep: 4 the whole number of rows 5 and 6
  bool right_ = true;
  double w1_ = 0, w2_ = 1;  // the fraction carried into the whole number
};

bool Bunjj62Run::given_up() const {
  if (shared.MissCount <= kRetryLimit) return false;
  X0LMT("");
  return true;
}

// One fraction of the grid at column `base_column`, fields of `width` characters: the
// denominator first.
Loop Bunjj62Run::fraction(int base_column, int width) {
  grid_.place(base_column, 4, 1);
  grid_.start(1, 2, width);
  set_colour(7);
  return grid_.run();
}

std::string Bunjj62Run::time_fraction() {
  const bool minutes = row_ == 1;
  const double q = (S1(q_ + 1) * S3(q_ + 1) + S2(q_ + 1)) % 57 + 3;
  clear_screen();
  NO0(place_.r, place_.level, q_, count_);
  set_colour(7);
  print_at(8, 1, "分数で答えよう");
  rules();
  locate_cursor(7, 4);
  print_using(minutes ? "## 分          時間" : "## 秒         分", q, kSemi);
  print_at(13, 4, "=");
  time_scale(minutes ? "分" : "秒", minutes ? "時間" : "分", q);
  for (;;) {
    bar(256, 148, 56);
    if (given_up()) return kEnd;
    if (fraction(13, 3) == Loop::kEscaped) return kEnd;
    const double n = grid_.E[1], d = grid_.E[2];
    if (d == 0) {
      say("できない", -1);
      continue;
    }
    answer_box(40, 360 * n / d);
    if (n == 0) {
      say("入力不足", 2);
      TIMER0(1);
      continue;
    }
    if (!positive_whole(n) || !positive_whole(d) || !same_value(n, d, q, 60)) {
      NG0(0, 0);
      continue;
    }
    OK0();
    if (can_cancel(n, d)) {
      say(" 約分を ", 6);
      set_colour(7);
      continue;
    }
    return kStepDone;
  }
}

std::string Bunjj62Run::time_amount() {
  const bool hours = row_ == 2;
  const int b = S1(q_ + 1) % 5 + 2, a = S1(q_) % (b - 1) + 1;
  const double minutes = 60.0 * a / b;
  clear_screen();
  NO0(place_.r, place_.level, q_, count_);
  rules();
  set_colour(7);
  print_at(7, 5, b);
  print_at(7, 3, a);
  bar(112, 148, 40);
  print_at(12, 4, hours ? "時間  ＝       分" : "  分  ＝       秒");
  time_scale(hours ? "分" : "秒", hours ? "時間" : "分", minutes);
  for (;;) {
    if (given_up()) return kEnd;
    set_colour(shared.AnswerColour);
    IN0(22, 4, 2, "");
    if (shared.TypedText == kEscText) return kEnd;
    const double typed = to_number(shared.TypedText);
    answer_box(40, 6 * typed);
    if (typed == minutes) {
      OK0();
      return kStepDone;
    }
    NG0(typed, minutes);
  }
}

std::string Bunjj62Run::times_fraction() {
  const int b = S1(q_ + 1) + 1, a = S1(q_) % (2 * b) + 1;
  const std::string unit = kUnitWords[S3(q_) % 8];
  if (q_ > 1) clear_screen();
  NO0(place_.r, place_.level, q_, count_);
  set_colour(7);
  print_at(8, 1, "分数で答えよう");
  rules();
  locate_cursor(4, 4);
  print_using("## && は ## && の       倍", a, unit, b, unit, kSemi);
  bar(368, 148, 60);
  multiple_scale(a, b);
  for (;;) {
    if (given_up()) return kEnd;
    if (fraction(20, 2) == Loop::kEscaped) return kEnd;
    const double n = grid_.E[1], d = grid_.E[2];
    if (n * d == 0) {
      say("入力不足", 2);
      TIMER0(1);
      continue;
    }
    answer_box(41, 300 * n / d);
    if (!positive_whole(n) || !positive_whole(d) || !same_value(n, d, a, b)) {
      NG0(0, 0);
      continue;
    }
    OK0();
    if (can_cancel(n, d)) {
      say(" 約分を ", 6);
      set_colour(7);
      continue;
    }
    step_ = d == 1 ? 4 : 0;
    return kStepDone;
  }
}

// 2/1 times is 2 times: the whole number, tried without limit.
std::string Bunjj62Run::whole_times() {
  w1_ = grid_.E[1];
  w2_ = grid_.E[2];
  grid_.E[1] = grid_.E[2] = 0;
  locate_cursor(27, 4);
  BOX0(3, 0);
  print_text(" = ", kSemi);
  for (;;) {
    IN0(31, 4, 2, "");
    if (shared.TypedText == kEscText) return "";
    if (same_value(to_number(shared.TypedText), 1, w1_, w2_)) break;
    BU0();
  }
  PIPO0();
  step_ = 0;
  right_ = true;
  return "";
}

std::string Bunjj62Run::part_of() {
  const int b = S1(q_ + 1) % 5 + 2, a = S1(q_) % (b - 1) + 1;
  const double whole = 60.0 * S1(q_);
  const std::string unit = kUnitWords[S3(q_) % 8];
  if (q_ > 1) clear_screen();
  NO0(place_.r, place_.level, q_, count_);
  rules();
  set_colour(7);
  locate_cursor(5, 4);
  print_using("#### && の　 　倍は", whole, unit, kSemi);
  print_at(16, 5, b);
  print_at(16, 3, a);
  bar(256, 148, 40);
  multiple_scale(a, b);
  for (;;) {
    if (given_up()) return kEnd;
    set_colour(shared.AnswerColour);
    IN0(26, 4, 3, unit + "   ");
    if (shared.TypedText == kEscText) return kEnd;
    const double typed = to_number(shared.TypedText);
    answer_box(40, 300 * typed / whole);
    if (typed == whole * a / b) {
      OK0();
      return kStepDone;
    }
    NG0(typed, whole * a / b);
  }
}

std::string Bunjj62Run::exercise() {
  if (step_ == 4) return whole_times();
  switch (row_) {
    case 1:
    case 3:
      return time_fraction();
    case 2:
    case 4:
      return time_amount();
    case 5:
    case 6:
      return times_fraction();
    default:
      return part_of();
  }
}

void Bunjj62Run::run() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  place_ = set_place(shared.Selection);
  row_ = place_.row;
  count_ = table_cell(kCounts, place_.sel);
  int left = count_;
  shared.RunStart = timer_seconds();
  RND0(9);
  for (;;) {
    // The question head: only the time limit ends the run here.
    right_ = true;
    shared.AnswerColour = 5;
    if (run_ends_at_head({.failure_ends = false})) return;
    shared.MissCount = 0;
    step_ = 0;
    grid_.E[1] = grid_.E[2] = 0;  // empty, as the screen shows them
    do {
      locate_cursor(20, 0);
      BOX0(20, 0);
      const std::string word = exercise();
      if (shared.MissCount > kRetryLimit) {
        X0LMT("");  // once more: the set is failed, EndStatus stays empty
        return;
      }
      CLE0();
      set_colour(shared.AnswerColour);
      if (word == kEnd || shared.TypedText == kEscText) {
        shared.EndStatus = kEscText;
        return;
      }
      if (word != kStepDone) OK0();
    } while (step_ > 0);
    wait_ticks(15);
    ++q_;
    TIMER0(3);
    blank_cells(30, 0, 16);
    if (--left <= 0) return;
  }
}

}  // namespace

void BUNJJ62T() {
  shared.UnitTitle = "   分数の計算(2)";
  shared.MenuLines[1] = "[1] 分   →  時間 -----";
  shared.MenuLines[2] = "[2] 時間 →    分 -----";
  shared.MenuLines[3] = "[3] 秒   →    分 -----";
  shared.MenuLines[4] = "[4] 分   →    秒 -----";
  shared.MenuLines[5] = "[5] □は□の○倍(1) ---";
  shared.MenuLines[6] = "[6] □は□の○倍(2) ---";
  shared.MenuLines[7] = "[7] □の ○倍は (1) ---";
  shared.MenuLines[8] = "[8] □の ○倍は (2) ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "分数の計算(2)";
}

void BUNJJ62M() {
  Bunjj62Run run;
  run.run();
  set_colour(7, 0);
}

}  // namespace pk
