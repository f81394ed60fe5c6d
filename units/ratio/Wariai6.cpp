// WARIAI6 "割合とグラフ" (ratio, percentages and pie graphs), grade 5.
//
// Most questions show the quantity as a red tape under a scale of 440 pixels for the whole, and
// every typed answer is drawn as a line of its own length under or over it. [1] writes the
// teacher's record of won games as a fraction and (from level 2) as a decimal; [2] turns a
// decimal into a percentage or back; [3] the record as a decimal, then as a percentage; [4] a
// percentage of an area; [5] 割, 分 and 厘 into a decimal, or the record as a decimal and then in
// 割, 分 and 厘; [6] the price after a discount in 割 or in percent; [7] the whole price from a
// percentage and its part; [8] totals three counts and enters their percentages into a pie
// graph (pie_graph.h), sector by sector from 12 o'clock. No challenge set.
//
// Departures from the template:
// - a question given up does not end the set: the pupil goes on with the next one, and the set
//   is failed whatever follows;
// - each row's routine is called with the step and the right flag, and draws its question only
//   on the first try; the misses of all steps of a question count together; the step word "CW"
//   ends a question without a further OK0;
// - answers are typed into IN0, the calculator (worked in double precision), or two or three
//   fields in a row, where Esc in a later field goes back to the one before;
// - decimals are judged to the thousandth cut off, percentages rounded, 割, 分 and 厘 as whole
//   numbers; [5]'s record only as the quotient in single precision (the calculator's or
//   one typed to eight places);
// - a record of every game won (10 割) gets a two-digit 割 field;
// - "[0は×]", a retyped area and the people's retyped percentage are printed on blanked cells
//   (an area too wide for its gap in place of the sentence's "㎡"),
//   and the two-wheelers' accepted percentage starts a column after "２輪は" (one cell longer
//   than the other names), so that no earlier text shows through or is cut;
// - RetryPrompt is left as the unit before set it; a 0.3 s pause after each question.
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/ratio/pie_graph.h"

namespace pk {

namespace {

using ratio::accepted_percent;
using ratio::percent_in_grid;
using ratio::PieGraph;
using ratio::whole_percent;

const std::string kCounts = " 1 2 3 4 5 6 7 8 3 4 5 5 4 5 6 7 5 6 2 3 3 4 2 3 3 4 4 5 1 1 2 2";
constexpr int kRetryLimit = 2;

// The tape scale: 440 pixels from x = 28 (0) to x = 468 (the whole).
constexpr double kWhole = 440;

// A value fixed by a shuffle entry: the generator restarted from -1000 x entry, so the same entry
// always gives the same value. The first number of that sequence, scaled to 1 to `range`.
int fixed_value(int entry, int range) {
  return random_below(range, static_cast<float>(-1000 * entry)) + 1;
}

// A decimal's thousandths cut off (the small allowance keeps an exact decimal exact).
double thousandths(double a) { return floor(1000 * a + 0.01); }
double hundredths(double a) { return floor(0.01 + 100 * a); }

void tape_scale() {
  for (int k = 0; k <= 10; ++k) draw_line(at(28 + 44 * k, 312), step(0, 6), 14, kStyleSolid);
  for (int x : {28, 248, 468}) draw_line(at(x, 306), step(0, 18), 15, kStyleSolid);
}

// A typed answer drawn as a line of its own length from (x, y), in the hue of the answer text
// (`second` for a question's second answer step).
void answer_line(double x, double y, double length, bool second = false) {
  draw_line(at(x, y), step(length, 0), attempt_colour() + (second ? 2 : 0), kStyleSolid);
}

class PercentRun {
 public:
  PercentRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  bool first_drawing() const { return right_ && step_ == 0; }
  void routine();

  // What a routine leaves for the frame.
  void judged(bool right, double given, double expected) {
    right_ = right;
    hint_given_ = given;
    hint_right_ = expected;
  }
  void missed(double given, double expected) { judged(false, given, expected); }

  void question_page(int rules);
  void result_mark(const char* words, int rim);
  void games_row(int y, bool flood);

  void record_as_fraction();
  void decimal_and_percent();
  void record_and_percent();
  void percent_of_area();
  void bu_to_decimal();
  void record_in_bu();
  bool read_bu_fields(int m, int& x, int& y, int& z);
  void discount();
  void whole_price();
  // Row 8, a step a call: the total, then the cars', the two-wheelers' and the people's shares.
  void pie_graph();
  void pie_total();
  void pie_cars();
  void pie_wheels();
  void pie_people();
  // One percentage of the pie typed into the calculator: false when Esc ended the run or the
  // value was above 99 (a miss with nothing drawn).
  bool typed_percent(double& a, double right);

  const SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  int step_ = 0;
  bool right_ = true;  // the last answer was right, or the question is new
  bool cw_ = false;    // the step word "CW": the question ends without a further OK0
  double hint_given_ = 0;
  double hint_right_ = 0;

  // The games record of rows 1, 3 and 5: g games, w won; and what the pupil made of it.
  int games_ = 0;
  int won_ = 0;
  double fraction_ = 0;  // row 1: the accepted n / d
  double decimal_ = 0;   // rows 3 and 5: the accepted decimal
  // Rows 2 and 4 to 8.
  int percent_ = 0;
  int area_ = 0;
  int price_ = 0;
  int discount_ = 0;
  int value_ = 0;  // row 5: the thousandths
  // Row 8: the counts and the shares accepted.
  PieGraph pie_;
};

// --- The pictures several rows share ------------------------------------------------------------

void PercentRun::question_page(int rules) {
  fill_box(at(0, 0), at(639, 479), 0);
  NO0(place_.r, place_.level, q_, n_);
  if (rules > 0) WAKU0(rules);
}

// The teacher's record: "先生" and its words, and the red mark.
void PercentRun::result_mark(const char* words, int rim) {
  set_colour(6);
  print_at(7, 2, "先生", words);
  draw_circle(at(80, 84), 16, rim, 1, 0, 0, true, 5);
}

// g games from Shuffle1, each won at even odds; with no win the last one counts as won.
void PercentRun::games_row(int y, bool flood) {
  games_ = 5 + shared.Shuffle1[q_] % 7;
  won_ = 0;
  for (int k = 1; k <= games_; ++k) {
    draw_circle(at(6 + 44 * k, y), 16, 15);
    if (random_number(1) >= 0.5) {
      ++won_;
      draw_circle(at(6 + 44 * k, y), 16, 15, 1, 0, 0, true, 5);
    }
  }
  if (won_ == 0) {
    const double x = 6 + 44 * games_;
    if (flood) {
      fill_area(at(x, y), {15}, 5);
    } else {
      draw_circle(at(x, y), 16, 15, 1, 0, 0, true, 5);
    }
    won_ = 1;
  }
}

// --- Row 1: the record as a fraction, then as a decimal ------------------------------------------

void PercentRun::record_as_fraction() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(20);
    result_mark("の 成績は", 14);
    set_colour(6);
    print_at(8, 4, "分の");
    games_row(260, true);
    fill_box(at(30, 354), at(26 + kWhole * won_ / games_, 372), 5);  // the record as a tape
    draw_box(at(28, 352), at(470, 374), 15);
    tape_scale();
  }
  if (step_ == 0) {
    double d = 0, n = 0;
    for (;;) {  // the number of games, then the games won; Esc in the second goes back
      blank_cells(5, 4, 2);
      blank_cells(12, 4, 2);
      set_colour(shared.AnswerColour);
      IN0(6, 4, 2, "");
      if (shared.TypedText == kEscText) return;
      PI0();
      d = to_number(shared.TypedText);
      if (d == 0) {
        print_over(30, 0, 10, "[0は×]");  // over the hint of a miss before
        continue;
      }
      IN0(13, 4, 2, "");
      if (shared.TypedText != kEscText) break;
      blank_cells(13, 4, 2);
    }
    n = to_number(shared.TypedText);
    fraction_ = n / d;
    const double record = static_cast<double>(won_) / games_;
    judged(fraction_ == record, fraction_, record);  // any equal fraction is right
    answer_line(28, 336 + 6 * shared.MissCount, kWhole * fraction_);
    if (right_) step_ = 1;
    return;
  }
  if (level() == 1) {  // the fraction alone
    step_ = 0;
    cw_ = true;
    return;
  }
  print_at(8, 5, "(小数では)");
  blank_cells(15, 4, 8);
  print_text("→", kSemi);
  IN0C_double(26, 2);
  if (shared.TypedText == kEscText) return;
  const double a = to_number(shared.TypedText);
  set_colour(7, 0);
  print_using_at(18, 4, "#.##", a);
  if (a > 1.1) {
    missed(a, fraction_);
    return;
  }
  judged(thousandths(a) == thousandths(fraction_), thousandths(a), thousandths(fraction_));
  answer_line(28, 388 + 6 * shared.MissCount, kWhole * a - 2, true);  // to 26 + 440a
  if (right_) step_ = 0;
}

// --- Row 2: a decimal to a percentage, or back ---------------------------------------------------

void PercentRun::decimal_and_percent() {
  const bool to_percent = level() <= 2;
  if (first_drawing()) {
    question_page(22);
    percent_ = fixed_value(shared.Shuffle1[q_], 99);
    set_colour(7);
    if (to_percent) {
      print_using_at(4, 2, "#.## を百分率に→ 　", percent_ / 100.0);
    } else {
      print_at(4, 2, percent_, "％を小数に→");
    }
    draw_box(at(28, 212), at(432, 260), 15);
    fill_box(at(30, 214), at(28 + 4 * percent_, 258), 5);
  }
  set_colour(shared.AnswerColour);
  IN0(22, 2, 4, to_percent ? "％  " : "    ");
  if (shared.TypedText == kEscText) return;
  const double v = to_number(shared.TypedText);
  if (to_percent) {
    judged(v == percent_, v, percent_);
    answer_line(28, 180 + 6 * shared.MissCount, 4 * std::min(v, 500.0));
  } else {
    // Both sides in single precision, so that .07 is 7 %.
    const float right = static_cast<float>(percent_) / 100.0f;
    judged(static_cast<float>(v) == right, v, right);
    answer_line(28, 288 + 6 * shared.MissCount, 4 * std::min(100 * v, 500.0));
  }
}

// --- Row 3: the record as a decimal, then as a percentage ----------------------------------------

void PercentRun::record_and_percent() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(0);
    set_colour(7, -1, -1, 0);  // the dim rules
    print_at(3, 1, repeat_char(22, "="));
    print_at(3, 5, repeat_char(22, "="));
    set_colour(-1, -1, -1, 4);
    result_mark("の 成績", 15);
    set_colour(6);
    print_at(4, 3, "小数では →");
    games_row(240, false);
    tape_scale();
  }
  const double record = static_cast<double>(won_) / games_;
  if (step_ == 0) {
    IN0C_double(27, 2);
    if (shared.TypedText == kEscText) return;
    const double a = to_number(shared.TypedText);
    if (a > 1.1) {
      missed(a, record);
      return;
    }
    set_colour(6, 0);
    blank_cells(17, 3, 4);
    print_using("#.##", a, kSemi);
    judged(thousandths(record) == thousandths(a), thousandths(a), thousandths(record));
    answer_line(28, 274 + 6 * shared.MissCount, kWhole * a);
    if (right_) {
      decimal_ = a;
      step_ = 1;
    }
    return;
  }
  set_colour(7);
  print_at(4, 4, "百分率では→");
  IN0(17, 4, 3, " ％");
  if (shared.TypedText == kEscText) return;
  const double p = to_number(shared.TypedText);
  const double right = floor(100 * decimal_ + 0.5);  // the accepted decimal, halves up
  judged(p == right, p, right);
  answer_line(28, 360 - 6 * shared.MissCount, 4.4 * p, true);
  if (right_) step_ = 0;
}

// --- Row 4: a percentage of an area --------------------------------------------------------------

void PercentRun::percent_of_area() {
  if (first_drawing()) {
    question_page(20);
    percent_ = fixed_value(shared.Shuffle1[q_], 99);
    area_ = fixed_value(shared.Shuffle3[q_], 99);
    set_colour(7);
    print_using_at(4, 2, "##㎡の ##％は     ㎡", area_, percent_);
    tape_scale();
    print_at(1, 10, "0");
    print_at(28, 10, to_text(area_));
    print_at(32, 10, "(㎡)");
    draw_box(at(28, 212), at(468, 260), 15);
    fill_box(at(29, 214), at(29 + 4.4 * percent_, 258), 5);
  }
  IN0C_double(27, 2);
  if (shared.TypedText == kEscText) return;
  const double a = to_number(shared.TypedText);
  set_colour(6, 0);
  const double part = static_cast<double>(area_) * percent_ / 100;
  if (a > 1000) {
    missed(1000, part);
    return;
  }
  // In the sentence's gap, over the try before; a value too wide for the gap takes the cells of
  // its "㎡", which a try that fits gives back.
  const std::string shown = format_using("##.##", {a});
  blank_cells(17, 2, 7);
  print_text(shown, kSemi);
  if (text_length(shown) <= 5) {
    set_colour(7);
    print_text("㎡", kSemi);
    set_colour(6, 0);
  }
  judged(thousandths(a) == thousandths(part), thousandths(a), thousandths(part));
  draw_line(at(28, 280 + 6 * shared.MissCount),
            at(27 + kWhole * a / area_, 280 + 6 * shared.MissCount), attempt_colour(), kStyleSolid);
}

// --- Row 5: 割, 分 and 厘 ------------------------------------------------------------------------

// Levels 1 and 2: a value in 割, 分 and 厘 written as a decimal.
void PercentRun::bu_to_decimal() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(30);
    value_ = fixed_value(shared.Shuffle1[q_], 899) + 99;  // 100 to 998 thousandths
    const std::string digits = to_text(value_);           // its sign blank first
    set_colour(6);
    locate_cursor(4, 2);
    print_text(substring(digits, 2, 1), "割 ", kSemi);
    if (digits[2] != '0') print_text(substring(digits, 3, 1), "分 ", kSemi);
    if (digits[3] != '0') print_text(substring(digits, 4, 1), "厘", kSemi);
    print_at(17, 2, "小数では→");
    tape_scale();
    draw_box(at(28, 212), at(468, 260), 15);
    fill_box(at(29, 214), at(28 + 0.44 * value_, 259), 5);
  }
  IN0(28, 2, 6, "");
  if (shared.TypedText == kEscText) return;
  const double v = to_number(shared.TypedText);
  const float right = static_cast<float>(value_) / 1000.0f;  // single precision on both sides
  judged(static_cast<float>(v) == right, std::min(v, 2.0), right);
  answer_line(28, 368 + 6 * shared.MissCount, kWhole * std::min(v, 2.0));
}

// Levels 3 and 4: the record as a decimal, then in 割, 分 and 厘.
void PercentRun::record_in_bu() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(0);
    result_mark("の 成績は", 15);
    set_colour(6);
    print_at(4, 3, "小数では→");
    games_row(240, false);
    tape_scale();
  }
  if (step_ == 0) {
    IN0C_double(26, 2);
    if (shared.TypedText == kEscText) return;
    const double a = to_number(shared.TypedText);
    set_colour(6, 0);
    blank_cells(17, 3, 8);
    print_using("#.###", a, kSemi);
    // Only the quotient w ÷ g, compared in single precision as every number of the system is: the
    // calculator's .857142857142857 and a typed .85714286 are 6 ÷ 7, a rounding such as .857143
    // or .714 is a miss, a quotient that ends early (3 ÷ 8) may be typed.
    const float record = static_cast<float>(won_) / static_cast<float>(games_);
    judged(static_cast<float>(a) == record, a, record);
    answer_line(28, 274 + 6 * shared.MissCount, kWhole * a);
    if (right_) {
      decimal_ = a;
      step_ = 1;
    }
    return;
  }
  set_colour(7);
  print_at(4, 4, "歩合では→");
  const int m = static_cast<int>(floor(1000 * decimal_ + 0.5));
  int x = 0, y = 0, z = 0;
  if (!read_bu_fields(m, x, y, z)) return;
  const int typed = 100 * x + 10 * y + z;
  judged(typed == m, typed, m);
  answer_line(28, 360 - 6 * shared.MissCount, 0.44 * m, true);
  if (right_) step_ = 0;
}

// The 割, 分 and 厘 fields that m (thousandths) needs, one digit each (two for 10 割). Esc in the
// 分 or 厘 field goes back to the field before, which is then asked whatever m says; Esc in the 割
// field ends the run (false).
bool PercentRun::read_bu_fields(int m, int& x, int& y, int& z) {
  int field = 0;
  bool back = false;  // the field was gone back to
  while (field < 3) {
    if (field == 0) {
      if (m >= 100 || back) {
        print_at(17, 4, "割");
        set_colour(shared.AnswerColour);
        IN0(15, 4, m >= 1000 ? 2 : 1, " 割 ");
        if (shared.TypedText == kEscText) return false;
        x = static_cast<int>(to_number(shared.TypedText));
      }
    } else if (field == 1) {
      if (m % 100 >= 10 || back) {
        PI0();
        print_at(22, 4, "分");
        IN0(20, 4, 1, " 分 ");
        if (shared.TypedText == kEscText) {
          blank_cells(20, 4, 4);
          field = 0;
          back = true;
          continue;
        }
        y = static_cast<int>(to_number(shared.TypedText));
      }
    } else if (m % 10 != 0 || back) {
      PI0();
      print_at(27, 4, "厘");
      set_colour(shared.AnswerColour);
      IN0(25, 4, 1, " 厘 ");
      if (shared.TypedText == kEscText) {
        blank_cells(25, 4, 4);
        field = 1;
        back = true;
        continue;
      }
      z = static_cast<int>(to_number(shared.TypedText));
    }
    back = false;
    ++field;
  }
  return true;
}

// --- Rows 6 and 7: discounts and prices ----------------------------------------------------------

// The tape of rows 6 and 7: the known part in red inside the whole.
void price_tape(double red_width) {
  fill_box(at(31, 241), step(red_width, 44), 5);
  draw_box(at(30, 240), step(440, 46), 15);
}

void price_labels(int price) {
  print_at(1, 9, "0");
  print_at(28, 9, to_text(price), "(円)");
}

// The typed price over the sentence's gap.
void show_price(int column, int cells, double a) {
  set_colour(6, 0);
  blank_cells(column, 4, cells);
  print_using("→ #### 円", a, kSemi);
}

// Levels 1 and 2 take the discount in 割 (the tape in tenths, a price above 30000 a miss without
// a line), levels 3 and 4 in percent.
void PercentRun::discount() {
  const bool in_wari = level() <= 2;
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(20);
    price_ = (shared.Shuffle3[q_] + 10) * 100;
    if (in_wari) {
      discount_ = shared.Shuffle1[q_] % 5 + 1;
    } else {
      percent_ = fixed_value(shared.Shuffle1[q_], 59);
    }
    set_colour(6);
    print_at(3, 2, price_, "円の", in_wari ? discount_ : percent_,
             in_wari ? "割引きは" : "％引きは");
    tape_scale();
    price_tape(in_wari ? 44 * (10 - discount_) : 4.4 * (100 - percent_));
    price_labels(price_);
  }
  IN0C_double(in_wari ? 27 : 26, 2);
  if (shared.TypedText == kEscText) return;
  const double a = to_number(shared.TypedText);
  const double right = in_wari ? static_cast<double>(price_) * (10 - discount_) / 10
                               : static_cast<double>(price_) * (100 - percent_) / 100;
  if (in_wari && a > 30000) {
    missed(30000, right);
    return;
  }
  show_price(7, 8, a);
  judged(hundredths(a) == hundredths(right), hundredths(a), hundredths(right));
  answer_line(30, 208 + 6 * shared.MissCount, kWhole * a / price_);
}

void PercentRun::whole_price() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(20);
    price_ = (shared.Shuffle3[q_] + 10) * 100;
    percent_ = fixed_value(shared.Shuffle1[q_], 59);
    // x円の 30％は 450円 / x は ... 円: the price asked for is the letter x.
    shared.AnswerColour = 13;
    locate_cursor(4, 2);
    PT0();
    X0();
    set_colour(6);
    print_at(6, 2, "円の", to_text(percent_), "％は", to_text(price_ * percent_ / 100), "円");
    shared.AnswerColour = 13;
    locate_cursor(4, 4);
    PT0();
    X0();
    print_at(6, 4, "は           円");
    shared.AnswerColour = 5;
    price_tape(4.4 * percent_);
    tape_scale();
    set_colour(7);
    print_at(2, 10, "0");
    print_at(28, 10, "？円");
  }
  IN0C_double(26, 2);
  if (shared.TypedText == kEscText) return;
  const double a = to_number(shared.TypedText);
  if (a > 30000) {
    missed(30000, price_);
    return;
  }
  show_price(9, 14, a);
  const long whole = int_div(1000 * a, 1000);  // to the thousandth, then cut to a whole number
  judged(whole == price_, whole, price_);
  answer_line(30, 208 + 6 * shared.MissCount, kWhole * a / price_);
}

// --- Row 8: the pie graph ------------------------------------------------------------------------

void PercentRun::pie_graph() {
  set_colour(7, 0);
  if (first_drawing()) {
    question_page(0);
    pie_.draw_counts();
  }
  switch (step_) {
    case 0:
      pie_total();
      break;
    case 1:
      pie_cars();
      break;
    case 2:
      pie_wheels();
      break;
    default:
      pie_people();
  }
}

void PercentRun::pie_total() {
  IN0C_double(26, 2);
  if (shared.TypedText == kEscText) return;
  const double a = to_number(shared.TypedText);
  set_colour(6, 0);
  blank_cells(15, 1, 3);
  print_using("###", a, kSemi);
  const double total = pie_.total();
  judged(thousandths(a) == thousandths(total), thousandths(a), thousandths(total));
  if (right_) step_ = 1;
}

void PercentRun::pie_cars() {
  const double car_right = pie_.car_percent();
  set_colour(2, 0);
  if (right_) {
    print_at(4, 2, "車は  何％?");
    pie_.draw_rim();
  }
  double a = 0;
  if (!typed_percent(a, car_right)) return;
  pie_.answer_arc(a);
  set_colour(2);
  percent_in_grid(PieGraph::kCarColumn, a);
  judged(a >= 0 && whole_percent(a) == car_right, whole_percent(a), car_right);
  if (right_) {
    pie_.accept_cars(a);
    step_ = 2;
  }
}

void PercentRun::pie_wheels() {
  const double wheel_right = pie_.wheel_percent();
  pie_.fill_car_sector();
  if (right_) {
    accepted_percent(9, 2, 2, pie_.car_share());
    set_colour(5);
    print_at(4, 3, "２輪は 何％?");
  }
  double a = 0;
  if (!typed_percent(a, wheel_right)) return;
  set_colour(5, 0);
  percent_in_grid(PieGraph::kWheelColumn, a);
  judged(a >= 0 && whole_percent(a) == wheel_right, whole_percent(a), wheel_right);
  pie_.answer_arc(a);
  if (right_) {
    pie_.accept_wheels(a);
    step_ = 3;
  }
}

// The people, closing the circle.
void PercentRun::pie_people() {
  const double wheel_right = pie_.wheel_percent();
  const double people_share = pie_.people_share();
  pie_.fill_wheel_sector();
  if (right_) {
    accepted_percent(10, 3, 5, pie_.wheel_share());  // "２輪は" is a cell longer
    set_colour(4);
    print_at(4, 4, "人は  何％?  ");
  }
  double a = 0;
  if (!typed_percent(a, people_share)) return;
  set_colour(4, 0);
  percent_in_grid(PieGraph::kPeopleColumn, a);
  // The rounded share, or what makes the three entries add up to 100.
  const double rest = 100 - whole_percent(pie_.car_share()) - wheel_right;
  judged(a >= 0 && (whole_percent(a) == whole_percent(people_share) || a == rest), a, people_share);
  if (right_) {
    set_colour(4, 0);
    accepted_percent(9, 4, 4, a);
    pie_.fill_people_sector();
    step_ = 0;
  } else {
    pie_.answer_arc(a);
  }
}

bool PercentRun::typed_percent(double& a, double right) {
  IN0C_double(26, 2);
  if (shared.TypedText == kEscText) return false;
  a = to_number(shared.TypedText);
  if (a > 99) {
    missed(99, right);
    return false;
  }
  return true;
}

// --- The run -------------------------------------------------------------------------------------

void PercentRun::routine() {
  switch (row()) {
    case 1:
      record_as_fraction();
      break;
    case 2:
      decimal_and_percent();
      break;
    case 3:
      record_and_percent();
      break;
    case 4:
      percent_of_area();
      break;
    case 5:
      if (level() <= 2) {
        bu_to_decimal();
      } else {
        record_in_bu();
      }
      break;
    case 6:
      discount();
      break;
    case 7:
      whole_price();
      break;
    default:
      pie_graph();
  }
}

void PercentRun::run() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);

  while (q_ <= n_) {
    right_ = true;
    shared.AnswerColour = 5;
    cw_ = false;
    T0LMT();
    if (shared.EndStatus == kEndTimeUp) break;  // a question given up does not end the set
    shared.MissCount = 0;
    step_ = 0;
    for (;;) {
      if (shared.MissCount > kRetryLimit) {
        X0LMT("");
        break;
      }
      routine();
      if (shared.TypedText == kEscText) {
        shared.EndStatus = kEscText;
        set_colour(7, 0);
        return;
      }
      if (cw_) break;
      set_colour(shared.AnswerColour);
      if (right_) {
        OK0();
        if (step_ > 0) continue;  // the next step of the same question
        break;
      }
      NG0(hint_given_, hint_right_);
      CLE0();
    }
    ++q_;
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace

void WARIAI6T() {
  shared.UnitTitle = "    割合とグラフ";
  shared.MenuLines[1] = "[1] 割 合 と 小 数 ----";
  shared.MenuLines[2] = "[2] 百    分    率 ----";
  shared.MenuLines[3] = "[3] 割合 と 百分率 ----";
  shared.MenuLines[4] = "[4] 比べられる部分 ----";
  shared.MenuLines[5] = "[5] 割 合 と 歩 合 ----";
  shared.MenuLines[6] = "[6] ○ 割 引 き は ----";
  shared.MenuLines[7] = "[7] ○    ％    は ----";
  shared.MenuLines[8] = "[8] 円  グ  ラ  フ ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "割合とグラフ";
}

void WARIAI6M() {
  PercentRun run;
  run.run();
}

}  // namespace pk
