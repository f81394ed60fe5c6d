// BUNSU6 "分数のたし算ひき算" (adding and subtracting fractions), grade 6.
//
// [1] adds proper fractions with equal denominators (sum below 1), [2] with sums that are often
// improper, [3] and [4] with denominators that may differ ([4] also improper operands); [5]
// subtracts with equal denominators, [6] from a mixed number, [7] with denominators that may
// differ, [8] a proper fraction from a mixed number with denominators that may differ. Each
// question is one pass through a machine of steps: the numerator over the common denominator, an
// improper result written as a mixed number (or a whole number), a reducible result reduced; with
// different denominators the pupil first chooses a common denominator and converts both
// numerators, and in [8] borrows one whole when the first numerator is too small. Two tapes under
// the question show both fractions and every denominator the pupil chooses. No challenge set.
//
// Departures from the template:
// - one miss count for all steps of a question; a typed 0 (or a text without digits) is passed
//   over without a miss, except in the sum after the conversion and in the second fields of the
//   mixed number and of the reduced fraction;
// - the reduced fraction takes a lone "0" as its numerator to ask the denominator again, and
//   "(0:なおす)" is printed on the blanked message area, in place of the hint of a miss;
// - a common denominator must be a whole number of at least 1 that both denominators divide;
// - a reduced fraction must be reduced fully (by the greatest common divisor);
// - RetryPrompt 1.
#include <numeric>
#include <string>
#include <utility>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/fractions/bunsu6_operands.h"
#include "units/fractions/fraction_rules.h"
#include "units/fractions/fraction_screen.h"

namespace pk {

namespace fractions {

Operands bunsu6_operands(int row, int s1, int s2, int s3, int previous_sum) {
  Operands o;
  switch (row) {
    case 1:
      o.d = s3 % 6 + 3;
      o.a = s2 % (o.d - 2) + 1;
      o.e = o.d;
      o.b = s1 * (o.d - o.a - 1) / 10 + 1;  // a + b below d
      break;
    case 2:
      o.d = s3 % 4 + 5;
      o.a = s2 % (o.d - 4) + 3;
      o.e = o.d;
      o.b = s1 % (o.d - 4) + 3;
      break;
    case 3:
      o.d = s3 % 6 + 3;
      o.a = s2 % (o.d - 2) + 1;
      // The generator restarted from a + d: the same first fraction always gets the same second
      // denominator.
      o.e = random_below(6, static_cast<float>(-(o.a + o.d))) + 3;
      o.b = s1 % (o.e - 2) + 1;
      break;
    case 4:
      o.d = s3 % 6 + 3;
      o.a = s2;
      o.b = s1 % 6 + 3;
      o.e = random_below(6, static_cast<float>(-(o.a + o.b + o.d))) + 3;
      break;
    case 5:
    case 6:
      o.d = s3 % 5 + 4;
      o.a = (s2 * o.d - 1) % (o.d - 1) + 2;
      o.e = o.d;
      o.b = s1 % (o.a - 1) + 1;  // 1 to a - 1
      if (row == 6) o.w = previous_sum < 0 ? 1 : previous_sum % 3 + 1;
      break;
    case 7:
      o.d = s3 % 6 + 3;
      o.a = s2 % (o.d - 2) + 1;
      o.e = o.a * o.d * s1 % 6 + 3;  // 3 to 8
      o.b = s1 % (o.e - 2) + 2;
      break;
    default:
      o.d = s3 % 7 + 3;
      o.a = s2 % (o.d - 2) + 1;
      o.e = random_below(5) + 4;  // 4 to 8
      o.b = s1 % (o.e - 2) + 1;
      o.w = (o.a + o.b + o.d) % 3 + 1;
      break;
  }
  if (row == 7 && o.a * o.e < o.b * o.d) {  // the larger fraction first
    std::swap(o.a, o.b);
    std::swap(o.d, o.e);
  }
  if (row >= 7) {
    if (o.a == o.b && o.d == o.e) ++o.e;
    if (o.a < o.b && o.d == o.e) ++o.e;
  }
  return o;
}

}  // namespace fractions

namespace {

using namespace fractions;

const std::string kCounts = " 3 4 5 6 3 4 5 6 3 4 5 6 2 3 3 4 3 4 5 6 3 4 5 6 3 4 5 6 2 3 3 4";
constexpr int kRetryLimit = 2;

struct Field {
  int column = 21;
  int row = 2;
  int length = 3;
};

enum class Verdict { kRight, kWrong, kRedo };

class Bunsu6Run {
 public:
  void run();

 private:
  void start_step();
  void mixed_number_step();
  void reducing_step(bool low_rows);
  void borrowing_step();
  Verdict judge(double value);
  void after_miss();

  void question_line();
  void point_four();
  void fraction_tapes() const;
  void conversion_flash() const;
  void prompt(const std::string& text, int colour = -1) const;
  void step_after_sum();
  void erase() const;
  void ticks_of(double m, double y, double length, int colour) const;

  bool adding() const { return row_ <= 4; }
  int s() const { return adding() ? a_ + b_ : a_ - b_; }

  SetPlace place_;
  int row_ = 0;
  int q_ = 1;
  int n_ = 0;
  int step_ = 0;             // FractionStep
  bool from_whole_ = false;  // step 3 comes after the mixed number of step 2
  int a_ = 0, b_ = 0, d_ = 0, e_ = 0, w_ = 0;
  int m_ = 0, d0_ = 0, e0_ = 0;
  int previous_sum_ = -1;  // a + b + d of the question before ([6]'s whole part)
  Field field_;
};

void Bunsu6Run::prompt(const std::string& text, int colour) const {
  blank_cells(18, 0, 16);
  if (colour >= 0) set_colour(colour);
  print_text(text, kSemi);
}

// "erase": the cells of a typed numerator on row 2 at the field's column.
void Bunsu6Run::erase() const {
  locate_cursor(field_.column, 2);
  BOX0(text_length(to_text(a_ + b_)), 0);
}

// Tick marks of m parts of one whole (320 pixels) from (31, y), `length` pixels down (up when
// negative). A typed denominator that is not above 0 draws none.
void Bunsu6Run::ticks_of(double m, double y, double length, int colour) const {
  if (!(m > 0)) return;
  for (int i = 0; i <= m; ++i) draw_line(at(31 + 320 * i / m, y), step(0, length), colour);
}

void Bunsu6Run::fraction_tapes() const {
  draw_box(at(30, 208), at(352, 234), 14);
  ticks_of(d_, 244, 8, 9);
  fill_box(at(31, 210), at(31 + 320.0 * a_ / d_, 232), 9);
  draw_box(at(30, 332), at(352, 358), 14);
  fill_box(at(31, 333), at(31 + 320.0 * b_ / e_, 356), 3);
  ticks_of(e_, 324, -8, 3);
}

void Bunsu6Run::question_line() {
  const SharedState& st = shared;
  const int s1 = st.Shuffle1[q_], s2 = st.Shuffle2[q_ + 1], s3 = st.Shuffle3[q_ + 1];
  const Operands o = bunsu6_operands(row_, s1, s2, s3, previous_sum_);
  a_ = o.a;
  b_ = o.b;
  d_ = o.d;
  e_ = o.e;
  w_ = o.w;
  previous_sum_ = a_ + b_ + d_;

  blank_window_from(q_ == 1 ? 0 : 16);
  set_colour(4);
  if (w_ > 0 && row_ >= 5) print_at(3, 3, w_);
  print_at(5, 4, d_);
  print_at(5, 2, a_);
  print_at(9, 3, adding() ? "＋" : "－");
  draw_line(at(88, 114), step(40, 0), 9);
  print_at(12, 4, e_);
  print_at(12, 2, b_);
  draw_line(at(200, 114), step(40, 0), 9);
  print_at(16, 3, "＝");
  NO0(place_.r, place_.level, q_, n_);
  point_four();
  if (w_ > 0) print_at(18, 3, to_text(w_));
  fraction_tapes();
  if (d_ != e_) {
    step_ = 5;
    start_step();
  } else {
    field_ = {21, 2, 3};
  }
}

// The answer's bar and, over one denominator, that denominator.
void Bunsu6Run::point_four() {
  blank_cells(18, 0, 16);
  draw_line(at(328, 114), step(40, 0), 11);
  if (d_ == e_) print_at(20, 4, d_);
}

void Bunsu6Run::conversion_flash() const {
  outline_box(286, 64, 200, 120, 1, kStyleDotted);
  PI0();
  wait_ticks(40);
  filled_box(287, 65, 198, 118, 0);
  PI0();
  wait_ticks(40);
  filled_box(0, 64, 600, 120, 0);
  set_colour(5);
  if (w_ > 0) print_at(4, 3, right_text(to_text(w_), 1));
  print_at(5, 4, d_);
  print_at(5, 2, a_);
  draw_line(at(88, 114), step(40, 0), 11);
  print_at(9, 3, adding() ? "＋" : "－");
  print_at(12, 4, e_);
  print_at(12, 2, b_);
  draw_line(at(200, 114), step(40, 0), 11);
  print_at(16, 3, "＝");
}

// Step 2: an improper sum as a mixed number (a whole number when the denominator divides it).
void Bunsu6Run::mixed_number_step() {
  if (s() % d_ == 0) {
    print_at(24, 3, "＝");
    step_ = 4;
    field_ = {27, 3, 3};
    return;
  }
  prompt("仮分数を帯分数に");
  print_at(25, 3, "＝");
  draw_line(at(456, 114), step(60, 0), 11);
  print_at(29, 4, d_);
  field_ = {27, 3, 2};
}

// Step 3: the fraction reduced, beside the sum, after the mixed number or after [5] to [8].
void Bunsu6Run::reducing_step(bool low_rows) {
  prompt("約分すると");
  if (low_rows && !from_whole_) {
    print_at(23, 3, "＝");
    draw_line(at(436, 114), step(40, 0), 11);
    field_ = {28, 4, 3};
  } else if (low_rows) {
    print_at(32, 3, "＝");
    print_at(34, 3, right_text(to_text(s() / d_), 1));
    draw_line(at(580, 114), step(40, 0), 11);
    field_ = {37, 4, 3};
  } else {
    print_at(25, 3, "＝");
    if (w_ > 0) print_at(27, 3, right_text(to_text(w_), 1));
    draw_line(at(461, 114), step(40, 0), 11);
    field_ = {29, 4, 2};
  }
}

// Step 9 ([8]): one whole borrowed into the first numerator.
void Bunsu6Run::borrowing_step() {
  locate_cursor(17, 3);
  BOX0(2, 0);
  prompt("くり下がると", 2);
  --w_;
  set_colour(5);
  blank_cells(18, 3, 3);
  if (w_ > 0) print_text(to_text(w_), kSemi);
  print_at(24, 3, "－");
  draw_line(at(432, 114), step(40, 0), 11);
  print_at(26, 4, m_);
  print_at(26, 2, b_);
  print_at(16, 3, "＝");
  field_ = {21, 2, 3};  // a + m can have three digits (4/9 - 4/8 over 72 borrows to 104)
}

void Bunsu6Run::start_step() {
  const bool low_rows = row_ <= 4;
  switch (step_) {
    case 0:
      question_line();
      break;
    case 2:
      mixed_number_step();
      break;
    case 3:
      reducing_step(low_rows);
      break;
    case 5:
      prompt("共通の分母は", 4);
      set_colour(5);
      print_at(24, 3, adding() ? "＋" : "－");
      draw_line(at(436, 114), step(40, 0), 11);
      field_ = {21, 4, 2};
      break;
    case 6:
      if (low_rows) {
        print_at(26, 4, m_);
        prompt("分子は      ", 5);
        field_ = {21, 2, 3};
      } else {
        print_at(27, 4, m_);
        prompt("分子は", 2);
        set_colour(5);
        field_ = {21, 2, 2};
      }
      break;
    case 7:
      if (low_rows) {
        prompt("      分子は", 5);
        field_ = {27, 2, 3};
      } else {
        if (w_ > 0) print_at(18, 3, to_text(w_));
        prompt("      分子は", 2);
        set_colour(5);
        field_ = {28, 2, 2};
      }
      break;
    case 8:
      point_four();
      if (!low_rows && a_ < b_) {
        step_ = 9;
        start_step();
        break;
      }
      if (w_ > 0) print_at(18, 3, to_text(w_));
      fraction_tapes();
      field_ = {21, 2, low_rows ? 3 : 2};
      break;
    case 9:
      borrowing_step();
      break;
    default:
      break;
  }
}

// The step after a right sum or difference (step 0, and step 8 after the conversion).
void Bunsu6Run::step_after_sum() {
  const int sum = s();
  from_whole_ = false;
  if (adding()) {
    step_ = sum > d_ ? 2 : reducible(sum, d_) ? 3 : 0;
  } else {
    step_ = sum != 0 && reducible(sum, d_) ? 3 : 0;
  }
}

Verdict Bunsu6Run::judge(double v) {
  const int sum = s();
  switch (step_) {
    case 0:
    case 8:
      if (v != sum) return Verdict::kWrong;
      step_after_sum();
      return Verdict::kRight;
    case 2: {
      PI0();
      field_ = {30, 2, 2};
      IN0(30, 2, 2, "");
      const double numerator = to_number(shared.TypedText);
      if (v != sum / d_ || numerator != sum % d_) return Verdict::kWrong;
      step_ = reducible(sum % d_, d_) ? 3 : 0;
      from_whole_ = true;
      return Verdict::kRight;
    }
    case 3: {
      print_over(30, 0, 10, "(0:なおす)");  // in place of a hint
      PI0();
      field_.row = 2;
      IN0(field_.column, 2, field_.length, "");
      if (shared.TypedText == "0") return Verdict::kRedo;
      const double numerator = to_number(shared.TypedText);
      const int f = sum > d_ ? sum % d_ : sum;
      const int g = std::gcd(f, d_);
      if (v != d_ / g || numerator != f / g) return Verdict::kWrong;
      step_ = 0;
      return Verdict::kRight;
    }
    case 4:
      if (v != sum / d_) return Verdict::kWrong;
      step_ = 0;
      return Verdict::kRight;
    case 5:
      ticks_of(v, 280, 8, attempt_colour());
      if (!common_denominator(v, d_, e_)) return Verdict::kWrong;
      m_ = static_cast<int>(v);
      d0_ = d_;
      e0_ = e_;
      d_ = e_ = m_;
      step_ = 6;
      return Verdict::kRight;
    case 6:
      filled_box(31, 244, 500, 60, 0);
      ticks_of(m_, 244, 8, 9);
      if (v != a_ * (m_ / d0_)) return Verdict::kWrong;
      a_ = static_cast<int>(v);
      step_ = 7;
      return Verdict::kRight;
    case 7:
      ticks_of(m_, 324, -8, 3);
      if (v != b_ * (m_ / e0_)) return Verdict::kWrong;
      b_ = static_cast<int>(v);
      conversion_flash();
      step_ = 8;
      return Verdict::kRight;
    case 9:
      if (v != a_ + m_) return Verdict::kWrong;
      a_ = static_cast<int>(v);
      conversion_flash();
      step_ = 8;
      return Verdict::kRight;
    default:
      return Verdict::kWrong;
  }
}

void Bunsu6Run::after_miss() {
  switch (step_) {
    case 2:
      erase();
      field_ = {field_.column - 3, 3, field_.length};
      break;
    case 3:
      erase();
      if (adding() && s() == d_) {
        step_ = 4;
        field_.row = 3;
      } else {
        field_.row = 4;
      }
      break;
    case 4:
      erase();
      field_.row = 3;
      break;
    case 5:
      erase();
      field_.row = 4;
      break;
    case 6:
      erase();
      field_.row = 2;
      break;
    default:
      break;
  }
}

void Bunsu6Run::run() {
  shared.SessionMode = "";
  shared.RetryPrompt = 1;
  place_ = set_place(shared.Selection);
  row_ = place_.row;
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);
  for (; q_ <= n_; ++q_) {
    if (run_ends_at_head()) return;
    shared.MissCount = 0;
    step_ = 0;
    bool finished = false;
    while (!finished) {
      blank_cells(30, 0, 16);
      start_step();
      for (;;) {  // the retry point
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        if (shared.MissCount > kRetryLimit) {
          X0LMT("");
          finished = true;
          break;
        }
        CLE0();
        IN0(field_.column, field_.row, field_.length, "");
        Verdict verdict = Verdict::kWrong;
        bool passed_over = false;
        double v = 0;
        for (;;) {
          if (shared.TypedText == kEscText) {
            shared.EndStatus = kEscText;
            return;
          }
          v = to_number(shared.TypedText);
          if (v == 0 && step_ != 8) {  // no judgement, no miss
            passed_over = true;
            break;
          }
          verdict = judge(v);
          if (verdict != Verdict::kRedo) break;
          // The reduced fraction's denominator again, at once.
          locate_cursor(field_.column, 2);
          BOX0(2, 0);
          field_.row = 4;
          IN0(field_.column, field_.row, field_.length, "");
        }
        if (passed_over) continue;
        if (verdict == Verdict::kRight) {
          OK0();
          if (step_ == 0) finished = true;
          break;
        }
        NG0(v, 0);
        after_miss();
      }
    }
    TIMER0(4);
    blank_cells(16, 0, 30);
  }
}

}  // namespace

void BUNSU6T() {
  shared.UnitTitle = " 分数のたし算ひき算";
  shared.MenuLines[1] = "[1] 加算(真分数) ------";
  shared.MenuLines[2] = "[2] 加算(仮分数) ------";
  shared.MenuLines[3] = "[3] 加算(通分) 1 ------";
  shared.MenuLines[4] = "[4] 加算(通分) 2 ------";
  shared.MenuLines[5] = "[5] 減算(真分数) ------";
  shared.MenuLines[6] = "[6] 減算(帯分数) ------";
  shared.MenuLines[7] = "[7] 減算(通分) 1 ------";
  shared.MenuLines[8] = "[8] 減算(通分) 2 ------";
  shared.ChallengeMark = "";
  shared.HelpKey = "分数のたし算ひき算";
}

void BUNSU6M() {
  {
    Bunsu6Run run;
    run.run();
  }
  set_colour(7, 0);
}

}  // namespace pk
