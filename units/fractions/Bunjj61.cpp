// BUNJJ61 "分数の計算(1)" (calculating with fractions 1), grade 6.
//
// [1] and [2] write two divisions as fractions and add or subtract them over one denominator;
// [3] and [4] chains of ÷ and × of whole numbers, [5] and [6] of fractions, [7] and [8] of
// decimals (shown to the tenth): each divisor turned into its reciprocal, the chain written as one
// fraction and cancelled. Every question ends with a whole number, a fraction in lowest terms or
// a mixed number, worked as a column of working lines in the fraction grid (the whole number in
// IN0Z). Levels differ in the number of questions only. No challenge set.
//
// Departures from the template:
// - the steps of a question follow one another as the answers lead (the sum or product line, the
//   fraction, the whole or mixed number); the misses of all of them count together, "入力不足"
//   and "約分を " cost none, and the whole number may be tried without limit;
// - a question given up ends the run at once with EndStatus the Esc character;
// - T0LMT ends the run on "END9" only; Terms(3) and t carry over to the next question;
// - the sum or difference over one denominator is judged in its first three decimals exactly
//   (1/4 - 1/5 written as (5 - 4)/20 is right); every later line is judged against the value of
//   the line before it; a fraction written as a result takes whole numbers from 1 up;
// - RetryPrompt 1; the strip bitmap of the lines moved up is the run's, freed however it ends.
#include <cmath>
#include <functional>
#include <utility>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/fractions/fraction_grid.h"
#include "units/fractions/product_drill.h"
#include "units/fractions/working_lines.h"

namespace pk {

namespace {

using namespace fractions;

const std::string kCounts = " 1 2 3 3 1 2 3 3 1 2 3 3 1 1 2 2 1 1 2 2 1 1 2 2 1 1 2 2 1 1 2 2";
constexpr int kRetryLimit = 2;
const std::string kEnd = "END9";
const std::string kStepDone = "CW01";

const GridVariant kCalculationGrid{
    .layouts = LayoutTable::kCalculation,
    .filters_keys = true,  // codes 42 to 57
    .full_width = true,
    .cursor_colour = 11,
    .erase_x = 64,
    .erase_length = 280,
    .whole_part_narrow = false,
    .whole_bar_length = 60,
    .whole_bar_blanks_mark = true,
    .frame_x = 2,
    .frame_width = 370,
    .strip_width = 381,
};

int S1(int q) { return shared.Shuffle1[q]; }
int S2(int q) { return shared.Shuffle2[q]; }
int S3(int q) { return shared.Shuffle3[q]; }

// A fraction's value to the tenth as the question shows it: floor(0.5 + 10 n / d) / 10.
double tenths(double n, double d) { return floor(0.5 + 10 * n / d) / 10; }
// Whether the typed n/d reads as the shown tenths.
bool same_tenths(double n, double d, double shown) {
  return floor(10 * n / d + 0.01) == floor(10 * shown + 0.01);
}

// A whole number's last characters, full-width.
std::string full_last(double x, int characters) {
  return to_full_width(right_text(to_text(x), characters));
}

// What one ask of a working line needs.
struct LineAsk {
  int layout = 1;
  int base_column = 1, base_row = 7, width = 4;
  int first = 2;                      // the field the cursor starts on
  int again = -1;                     // where "入力不足" sends it (-1: it stays)
  int after_miss = -1;                // where a miss sends it (-1: it stays)
  bool reopen = false;                // "入力不足" opens the line again
  bool reopen_after_miss = false;     // and so does a miss
  bool cancel = false;                // the line has the cancel test
  bool colour_after_missing = false;  // text colour 6 after "入力不足"
  std::function<bool()> filled;
  std::function<bool()> right;
  std::function<double()> numerator;  // the line's products, for the cancel test
  std::function<double()> denominator;
};

class Bunjj61Run {
 public:
  void run();

 private:
  std::string exercise();
  std::string ask(const LineAsk& a);
  void place(const LineAsk& a, int k);

  void operands();
  void draw_question();
  std::string step0();
  std::string step6();
  std::string step7();
  std::string product_line(bool turned);  // steps 8 and 9
  std::string fraction_line();            // step 2
  std::string whole_number();             // step 4
  std::string mixed_number();             // step 5
  void line_value(double n, double d) {
    line_n_ = n;
    line_d_ = d;
  }
  void next(int step, int layout) {
    step_ = step;
    layout_ = layout;
  }

  FractionGrid grid_{kCalculationGrid};
  LineStrip strip_{kCalculationGrid};
  Entries& e_ = grid_.E;
  Terms w_{};  // Terms: the operands, then what the line before gave
  SetPlace place_;
  int row_ = 1;
  int q_ = 1, count_ = 0;
  int step_ = 0;     // FractionStep: the step to ask at the next entry
  int layout_ = 4;   // the layout of the next line
  int entries_ = 0;  // entries of the exercise in this question
  bool right_ = true;
  bool whole_again_ = false;        // the whole number is asked again after a miss
  double line_n_ = 0, line_d_ = 1;  // the value of the working line before
  // The question's numbers.
  double a_ = 0, b_ = 0, c_ = 0, d_ = 0, e_num_ = 0, f_ = 0;
  double big_a_ = 0, big_b_ = 0, big_c_ = 0;  // rows 3 and 4
  double t_ = 0;                              // their common factor, from question to question
  double d1_ = 0, d2_ = 0, d3_ = 0;           // rows 7 and 8: tenths
};

void Bunjj61Run::operands() {
  const int q = q_;
  if (row_ <= 2) {
    b_ = S3(q + 1) % 6 + 3;
    a_ = S2(q + 1) % static_cast<int>(b_ - 2) + 1;
    d_ = S1(q) % 6 + 3;
    c_ = mod(a_ + b_ + w_[3], static_cast<int>(d_ - 2)) + 1;
    if (row_ == 2) {
      if (a_ * d_ == c_ * b_) ++d_;
      if (a_ * d_ < c_ * b_) {  // the larger first: no difference below 0
        std::swap(a_, c_);
        std::swap(b_, d_);
      }
    }
    w_ = {0, a_, b_, c_, d_, 0, 0};
  } else if (row_ <= 4) {
    const int u = S1(q + 1) % 6 + 3, v = S1(q + 2) % 5 + 3, w = S1(q) % 6 + 3;
    t_ = mod(v + u + t_, 7) + 2;
    big_a_ = v * u;
    big_b_ = v * t_;
    big_c_ = t_ * w;
    w_ = {0, big_a_, big_b_, big_c_, 0, 0, 0};
  } else {
    b_ = S1(q + 2) % 6 + 3;
    a_ = S3(q + 1) % static_cast<int>(b_ - 2) + 1;
    d_ = S1(q + 1) % 6 + 3;
    c_ = S3(q + 2) % static_cast<int>(d_ - 2) + 1;
    const int m = S2(q + 1) % 3 + 1;
    int j = S2(q + 2) % m + 1;
    // A third value below 0.05 would show as a division by 0.0.
    if (row_ == 8 && static_cast<double>(j) * c_ / (m * b_) < 0.05) j = m;
    e_num_ = j * c_;
    f_ = m * b_;
    w_ = {0, a_, b_, c_, d_, e_num_, f_};
    d1_ = tenths(a_, b_);
    d2_ = tenths(c_, d_);
    d3_ = tenths(e_num_, f_);
  }
}

void Bunjj61Run::draw_question() {
  set_colour(7);
  switch (row_) {
    case 1:
    case 2: {
      const std::string sign = row_ == 1 ? " ＋" : " －";
      print_at(2, 2, full(a_), " ÷ ", full_last(b_, 1), sign, full(c_), " ÷ ", full_last(d_, 1));
      bar(68, 214, 80);
      bar(208, 214, 80);
      print_at(10, 6, row_ == 1 ? "＋" : "－");
      break;
    }
    case 3:
      print_at(2, 2, full(big_a_), " ÷ ", full_last(big_b_, 2), " × ", full_last(big_c_, 2));
      print_at(0, 6, "＝", full(big_a_), " ×", "      × ", full_last(big_c_, 2));
      bar(192, 214, 60);
      break;
    case 4:
      print_at(2, 2, full(big_a_), " × ", full_last(big_c_, 2), " ÷ ", full_last(big_b_, 2));
      print_at(0, 6, "＝", full(big_a_), " ×", full_last(big_c_, 2), " ×");
      bar(302, 214, 60);
      break;
    case 5:
    case 6: {
      const bool fifth = row_ == 5;
      locate_cursor(3, 1);
      print_using("&    & &    & &    &", full(a_), full(fifth ? c_ : e_num_),
                  full(fifth ? e_num_ : c_), kSemi);
      locate_cursor(3, 3);
      print_using("&    & &    & &    &", full(b_), full(fifth ? d_ : f_), full(fifth ? f_ : d_),
                  kSemi);
      for (const double x : {72, 184, 296}) bar(x, 82, 60);
      print_at(9, 2, fifth ? "×" : "÷");
      print_at(16, 2, fifth ? "÷" : "×");
      // The first line: a x c x [ ] over b x d x [ ] (or a x [ ] x c over b x [ ] x d).
      full_at(3, 5, a_);
      full_at(3, 7, b_);
      const int at = fifth ? 9 : 15;
      full_at(at, 5, c_);
      full_at(at, 7, d_);
      for (const int column : {9, 15}) {
        print_at(column, 5, "×");
        print_at(column, 7, "×");
      }
      bar(64, 214, 280);
      break;
    }
    default: {
      locate_cursor(3, 2);
      if (row_ == 7) {
        print_using("#.# ÷ #.# ×", d1_, d2_, kSemi);
        print_at(18, 1, e_num_);
        print_at(18, 3, f_);
        bar(288, 82, 60);
      } else {
        print_using("#.# ÷ #.# ÷ #.#", d1_, d2_, d3_, kSemi);
      }
      print_at(9, 6, "÷");
      print_at(15, 6, row_ == 7 ? "×" : "÷");
      for (const double x : {80, 176, 272}) bar(x, 214, 60);
      break;
    }
  }
}

void Bunjj61Run::place(const LineAsk& a, int k) {
  grid_.place(a.base_column, a.base_row, a.layout);
  const int c = k == 0 ? 0 : (k + 1) / 2, s = k == 0 ? 1 : (k % 2 == 1 ? 1 : 2);
  grid_.start_on(k, c, s, a.width);
}

// One working line asked until it is right: the grid, the missing fields, the value, the cancel
// test. Returns "CW01" for a right line, "END9" on Esc or when the question is given up.
std::string Bunjj61Run::ask(const LineAsk& a) {
  int colour = 7;
  place(a, a.first);
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      clear_message_area();
      X0LMT("");
      return kEnd;  // the question given up ends the run
    }
    set_colour(colour);
    if (grid_.run() == Loop::kEscaped) return kEnd;
    if (!a.filled()) {
      show_message("入力不足");
      TIMER0(1);
      if (a.colour_after_missing) colour = 6;
      if (a.reopen) open_working_line(a.layout, 10);
      if (a.again >= 0) place(a, a.again);
      continue;
    }
    if (!a.right()) {
      NG0(0, 0);
      if (a.reopen_after_miss) open_working_line(a.layout, 10);
      if (a.after_miss >= 0) place(a, a.after_miss);
      continue;
    }
    OK0();
    if (a.cancel && can_cancel(a.numerator(), a.denominator())) {
      show_message("約分を ");
      open_working_line(a.layout, a.base_row == 3 ? 6 : 10);
      place(a, a.first);
      continue;
    }
    return kStepDone;
  }
}

std::string Bunjj61Run::step0() {
  std::pair<int, int> then;  // the next step and its line's layout
  LineAsk a;
  a.base_row = 3;
  if (row_ <= 2) {
    for (int i = 1; i <= 4; ++i) e_[i] = 0;
    a.layout = 4;
    a.base_column = 0;
    a.again = 2;
    a.filled = [this] { return e_[1] * e_[2] * e_[3] * e_[4] != 0; };
    a.right = [this] {
      return same_value(e_[1], e_[2], a_, b_) && same_value(e_[3], e_[4], c_, d_);
    };
    then = {6, 3};
  } else if (row_ <= 4) {
    e_[1] = e_[2] = 0;
    a.base_column = row_ == 3 ? 8 : 15;
    a.filled = [this] { return e_[1] * e_[2] != 0; };
    a.right = [this] { return e_[1] == 1 && e_[2] == big_b_; };
    then = {7, 3};
  } else if (row_ <= 6) {
    e_[1] = e_[2] = 0;
    a.base_column = row_ == 5 ? 13 : 7;
    a.filled = [this] { return e_[1] * e_[2] != 0; };
    a.right = [this] { return same_value(e_[1], e_[2], f_, e_num_); };
    then = {8, 6};
  } else {
    for (int i = 1; i <= 6; ++i) e_[i] = 0;
    a.layout = 6;
    a.base_column = 2;
    a.filled = [this] { return e_[1] * e_[2] * e_[3] * e_[4] * e_[5] * e_[6] != 0; };
    a.right = [this] {
      const bool third =
          row_ == 7 ? same_value(e_[5], e_[6], e_num_, f_) : same_tenths(e_[5], e_[6], d3_);
      return same_tenths(e_[1], e_[2], d1_) && same_tenths(e_[3], e_[4], d2_) && third;
    };
    then = {9, 6};
  }
  const std::string word = ask(a);
  if (word == kStepDone) next(then.first, then.second);
  return word;
}

// Rows 1 and 2: the two fractions over one denominator.
std::string Bunjj61Run::step6() {
  for (int i = 1; i <= 4; ++i) w_[i] = e_[i];
  for (int i = 1; i <= 4; ++i) e_[i] = 0;
  e_[4] = 1;
  const bool sum = row_ == 1;
  set_colour(7);
  print_at(11, 9, sum ? "＋" : "－");
  LineAsk a;
  a.layout = 3;
  a.base_column = 2;
  a.colour_after_missing = true;
  a.filled = [this] { return e_[1] * e_[2] * e_[3] != 0; };
  a.right = [this, sum] {
    const double n = sum ? w_[1] * w_[4] + w_[3] * w_[2] : w_[1] * w_[4] - w_[3] * w_[2];
    const double typed = sum ? e_[1] + e_[3] : e_[1] - e_[3];
    return agree_to_thousandths(n, w_[2] * w_[4], typed, e_[2]);
  };
  const std::string word = ask(a);
  if (word != kStepDone) return word;
  line_value(sum ? e_[1] + e_[3] : e_[1] - e_[3], e_[2]);
  if (e_[2] == 1) {
    next(4, 1);
  } else {
    next(2, 1);
  }
  return word;
}

// Rows 3 and 4: A x C over B with the divisor turned over.
std::string Bunjj61Run::step7() {
  e_[1] = e_[2] = e_[3] = 0;  // the new line's fields, as the screen shows them
  set_colour(7);
  print_at(9, 9, "×");
  LineAsk a;
  a.layout = 3;
  a.base_column = 0;
  a.cancel = true;
  a.filled = [this] { return e_[1] * e_[2] * e_[3] != 0; };
  a.right = [this] { return same_value(e_[1] * e_[3], e_[2], big_a_ * big_c_, big_b_); };
  a.numerator = [this] { return e_[1] * e_[3]; };
  a.denominator = [this] { return e_[2]; };
  const std::string word = ask(a);
  if (word != kStepDone) return word;
  line_value(e_[1] * e_[3], e_[2]);
  next(e_[2] == 1 ? 4 : 2, 1);
  return word;
}

// Rows 5 to 8: the chain as one product, each divisor turned over.
std::string Bunjj61Run::product_line(bool decimals) {
  if (decimals) {
    const Entries x = e_;
    w_ = {0, x[1], x[2], x[4], x[3], row_ == 7 ? x[5] : x[6], row_ == 7 ? x[6] : x[5]};
  } else {
    w_[5] = e_[2];
    w_[6] = e_[1];
  }
  for (int i = 1; i <= 6; ++i) e_[i] = 0;
  set_colour(7);
  for (const int column : {8, 14}) {
    print_at(column, 9, "×");
    print_at(column, 11, "×");
  }
  // The value to reach: (w1 w3 w6)/(w2 w4 w5) after step 0's reciprocal, (w1 w3 w5)/(w2 w4 w6)
  // with the decimals' divisors turned over.
  const double want_n = decimals ? w_[1] * w_[3] * w_[5] : w_[1] * w_[3] * w_[6];
  const double want_d = decimals ? w_[2] * w_[4] * w_[6] : w_[2] * w_[4] * w_[5];
  LineAsk a;
  a.layout = 6;
  a.base_column = 1;
  a.again = 2;
  a.after_miss = decimals ? -1 : 2;
  a.cancel = true;
  a.filled = [this] { return e_[1] * e_[2] * e_[3] * e_[4] * e_[5] * e_[6] != 0; };
  a.numerator = [this] { return e_[1] * e_[3] * e_[5]; };
  a.denominator = [this] { return e_[2] * e_[4] * e_[6]; };
  a.right = [&a, want_n, want_d] {
    return same_value(a.numerator(), a.denominator(), want_n, want_d);
  };
  const std::string word = ask(a);
  if (word != kStepDone) return word;
  line_value(a.numerator(), a.denominator());
  next(a.denominator() == 1 ? 4 : 2, 1);
  return word;
}

// Step 2: the line before as one fraction.
std::string Bunjj61Run::fraction_line() {
  for (int i = 1; i <= 6; ++i) {
    w_[i] = e_[i];
    e_[i] = 0;
  }
  if (row_ <= 2) w_[4] = w_[5] = w_[6] = 1;
  const double want_n = line_n_, want_d = line_d_;
  LineAsk a;
  a.layout = 1;
  a.base_column = 1;
  a.width = 6;
  a.again = 2;
  a.reopen = true;
  a.cancel = true;
  a.filled = [this] { return e_[1] * e_[2] != 0; };
  // A fraction written as a result is one of whole numbers from 1 up.
  a.right = [this, want_n, want_d] {
    return positive_whole(e_[1]) && positive_whole(e_[2]) &&
           same_value(e_[1], e_[2], want_n, want_d);
  };
  a.numerator = [this] { return e_[1]; };
  a.denominator = [this] { return e_[2]; };
  const std::string word = ask(a);
  if (word != kStepDone) return word;
  e_[3] = 1;
  line_value(e_[1], e_[2]);
  if (e_[2] == 1) {  // 6/1 is the whole number 6
    next(4, 1);
  } else if (e_[1] > e_[2]) {
    next(5, 2);
  } else {
    next(0, 1);
  }
  return word;
}

// Step 4: the whole number, typed at (5, 10); asked again after a miss without limit.
std::string Bunjj61Run::whole_number() {
  if (!whole_again_) {
    for (int i = 1; i <= 6; ++i) w_[i] = e_[i];
  }
  print_at(0, 10, "＝");
  IN0Z(5, 10, 3, "");
  if (shared.TypedText == kEscText) return "";
  right_ = same_value(to_number(shared.TypedText), 1, line_n_, line_d_);
  whole_again_ = !right_;
  if (right_) {
    PIPO0();
    step_ = 0;
  }
  return "";
}

// Step 5: the mixed number, its fraction over the fraction's own denominator.
std::string Bunjj61Run::mixed_number() {
  w_[1] = e_[1];
  w_[2] = e_[2];
  e_[1] = e_[2] = 0;  // the whole part keeps what was last typed there
  const long n = round_whole(w_[1]), d = round_whole(w_[2]);
  LineAsk a;
  a.layout = 2;
  a.base_column = 1;
  a.first = 0;
  a.again = 0;
  a.after_miss = 0;
  a.reopen = true;
  a.reopen_after_miss = true;
  a.cancel = true;
  a.filled = [this] { return e_[0] * e_[1] * e_[2] != 0; };
  a.right = [this, n, d] { return e_[0] == n / d && e_[1] == n % d && e_[2] == d; };
  a.numerator = [this] { return e_[1]; };
  a.denominator = [this] { return e_[2]; };
  const std::string word = ask(a);
  if (word == kStepDone) next(0, 1);
  return word;
}

std::string Bunjj61Run::exercise() {
  if (++entries_ == 1) {
    operands();
    clear_screen();
    NO0(place_.r, place_.level, q_, count_);
    open_working_line(4, 6);
    key_help_panel();
    draw_question();
    return step0();
  }
  // The lines of steps 2, 5 and the whole number's first ask move the line before up first.
  if (step_ == 2 || step_ == 5 || (step_ == 4 && !whole_again_)) strip_.move_line_up();
  open_working_line(layout_, 10, step_ != 4 ? Bar::Drawn : Bar::None);
  switch (step_) {
    case 6:
      return step6();
    case 7:
      return step7();
    case 8:
      return product_line(false);
    case 9:
      return product_line(true);
    case 2:
      return fraction_line();
    case 4:
      return whole_number();
    default:
      return mixed_number();
  }
}

void Bunjj61Run::run() {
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
    entries_ = 0;
    right_ = true;
    shared.AnswerColour = 5;
    if (run_ends_at_head({.failure_ends = false})) return;
    shared.MissCount = 0;
    step_ = 0;
    whole_again_ = false;
    do {
      locate_cursor(20, 0);
      BOX0(20, 0);
      for (;;) {
        const std::string word = exercise();
        if (word == kEnd || shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        if (word == kStepDone) break;
        CLE0();
        set_colour(shared.AnswerColour);
        if (right_) break;
        NG0(0, 0);
      }
    } while (step_ > 0);
    wait_ticks(30);
    ++q_;
    TIMER0(3);
    blank_cells(30, 0, 16);
    if (--left <= 0) return;
  }
}

}  // namespace

void BUNJJ61T() {
  shared.UnitTitle = "   分数の計算(1)";
  shared.MenuLines[1] = "[1] わり算＋わり算 ----";
  shared.MenuLines[2] = "[2] わり算－わり算 ----";
  shared.MenuLines[3] = "[3] 整数÷整数×整数 --";
  shared.MenuLines[4] = "[4] 整数×整数÷整数 --";
  shared.MenuLines[5] = "[5] 分数×分数÷分数 --";
  shared.MenuLines[6] = "[6] 分数÷分数×分数 --";
  shared.MenuLines[7] = "[7] 小数÷小数×小数 --";
  shared.MenuLines[8] = "[8] 小数÷小数÷小数 --";
  shared.ChallengeMark = "";
  shared.HelpKey = "分数の計算(1)";
}

void BUNJJ61M() {
  {
    Bunjj61Run run;
    run.run();
  }
  set_colour(7, 0);
}

}  // namespace pk
