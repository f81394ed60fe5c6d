// BUNJYO6 "分数のわり算" (dividing fractions), grade 6: the division twin of BUNJYOU6.
//
// [1] a proper fraction divided by a whole number, [2] a mixed number by a whole number, [3] a
// proper by a proper fraction, [4] a mixed by a proper fraction, [5] a mixed by a mixed number,
// [6] a whole number by a proper fraction, [7] a proper fraction and two whole numbers, [8] three
// proper fractions. The division is written in the grid as a multiplication by the reciprocal
// (numerators times the divisor's denominator over denominators times the divisor's numerator),
// cancelled, then the single product fraction and the whole or mixed number follow. Level v asks
// v questions. No challenge set.
//
// Departures from the template: the run of product_drill.h with the division unit's values (every
// key but Esc, Enter and the arrows goes into a field; "入力不足" in red; no chime with "約分を ";
// no pause after a finished question); RetryPrompt 1; after the product fraction the whole number
// is its numerator (2 ÷ 1/3 asks 6); the strip bitmap is the run's, freed however it ends.
#include "drill_common/cells.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "units/fractions/product_drill.h"

namespace pk {

namespace {

using namespace fractions;

int S1(int q) { return shared.Shuffle1[q]; }
int S2(int q) { return shared.Shuffle2[q]; }
int S3(int q) { return shared.Shuffle3[q]; }

void equals_on_line2() { print_at(1, 6, "＝"); }

void first_fraction(Terms& t, int q) {
  t[2] = S3(q + 1) % 6 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
}

void row1(Terms& t, int q) {
  first_fraction(t, q);
  const int h = S1(q) % 4 + 3;
  t[3] = (S2(q) + S3(q)) % (h - 2) + 1;  // the divisor may be 1
  t[4] = 1;
  t[5] = t[6] = 1;
  full_at(3, 3, t[2]);
  full_at(3, 1, t[1]);
  print_at(9, 2, "÷");
  full_at(11, 2, t[3]);
  bar(72, 82, 40);
  equals_on_line2();
  print_at(9, 7, "×");
  bar(64, 214, 172);
}

void row2(Terms& t, int q) {
  first_fraction(t, q);
  t[3] = S1(q) % 4 + 2;
  t[0] = mod(t[1] + t[2] + t[3], 2) + 1;
  t[4] = 1;
  full_at(1, 2, t[0]);
  full_at(4, 3, t[2]);
  full_at(4, 1, t[1]);
  print_at(9, 2, "÷", full(t[3]));
  bar(90, 82, 40);
  equals_on_line2();
  full_at(5, 7, t[2]);
  print_at(10, 6, "÷", full(t[3]));
  bar(90, 226, 60);
}

void two_fractions(Terms& t, int q) {
  first_fraction(t, q);
  t[4] = S1(q) % 6 + 3;
}

void row3(Terms& t, int q) {
  two_fractions(t, q);
  t[3] = mod(t[1] + t[2] + t[3], static_cast<int>(t[4] - 2)) + 1;
  full_at(4, 3, t[2]);
  full_at(4, 1, t[1]);
  print_at(10, 2, "÷");
  full_at(12, 3, t[4]);
  full_at(12, 1, t[3]);
  bar(80, 82, 60);
  bar(208, 82, 60);
  equals_on_line2();
  print_at(10, 5, "× ");
  print_at(10, 7, "×");
  bar(80, 214, 180);
}

void pair_at(int column, int row, int blanked, double a, const std::string& blanks, double b) {
  locate_cursor(column, row);
  BOX0(blanked, 0);
  print_text(full(a), blanks, full(b), kSemi);
}

void row4(Terms& t, int q) {
  two_fractions(t, q);
  t[0] = mod(t[1] + t[2] + t[3], 2) + 1;
  t[3] = random_below(static_cast<int>(t[4] - 2)) + 1;
  t[6] = 1;
  full_at(2, 2, t[0]);
  pair_at(5, 3, 5, t[2], "   ", t[4]);
  pair_at(5, 1, 5, t[1], "   ", t[3]);
  print_at(10, 2, "÷");
  bar(100, 82);
  bar(216, 82);
  equals_on_line2();
  full_at(5, 7, t[2]);
  print_at(10, 6, "÷");
  full_at(12, 5, t[3]);
  full_at(12, 7, t[4]);
  bar(98, 214);
  bar(214, 214);
}

void row5(Terms& t, int q) {
  two_fractions(t, q);
  t[0] = random_below(2) + 1;
  t[3] = random_below(static_cast<int>(t[4] - 2)) + 1;
  t[5] = random_below(2) + 1;
  full_at(2, 2, t[0]);
  pair_at(5, 3, 7, t[2], "     ", t[4]);
  pair_at(5, 1, 7, t[1], "     ", t[3]);
  locate_cursor(11, 2);
  BOX0(2, 0);
  print_text(full(t[5]), kSemi);
  print_at(10, 2, "÷");
  bar(98, 82);
  bar(242, 82);
  equals_on_line2();
  full_at(4, 7, t[2]);
  print_at(11, 6, "÷");
  full_at(14, 7, t[4]);
  bar(80, 214, 64);
  bar(240, 214, 64);
}

void row6(Terms& t, int q) {
  const int h = S3(q + 1) % 6 + 3;
  t[1] = S2(q + 1) % (h - 2) + 1;
  t[4] = S1(q) % 4 + 3;
  t[3] = (S2(q) + S3(q)) % static_cast<int>(t[4] - 2) + 1;
  t[2] = 1;
  t[5] = t[6] = 1;
  full_at(11, 3, t[4]);
  full_at(11, 1, t[3]);
  print_at(9, 2, "÷");
  full_at(4, 2, t[1]);
  bar(196, 82);
  equals_on_line2();
  print_at(9, 5, "×");
  print_at(9, 7, "×");
  bar(68, 214, 180);
}

void three_factor_line(double bar_y) {
  equals_on_line2();
  print_at(9, 5, "×    ×");
  print_at(9, 7, "×    ×");
  bar(68, bar_y, 280);
}

// [7]: one fraction and two whole numbers, the fraction at place p.
void row7(Terms& t, int q) {
  const int p = random_below(3) + 1;
  t[2] = S2(q) % 6 + 3;
  t[6] = S1(q) % 6 + 3;
  t[4] = S3(q + 1) % 6 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
  t[3] = S1(q) % static_cast<int>(t[4] - 2) + 1;
  t[5] = mod(t[1] + t[3] + t[4], static_cast<int>(t[6] - 2)) + 1;
  if (p == 1) {  // T1/T2 ÷ T3 ÷ T5
    t[4] = t[6] = 1;
    full_at(3, 1, t[1]);
    locate_cursor(9, 2);
    print_using("÷&  &  ÷&  &", full(t[3]), full(t[5]), kSemi);
    full_at(3, 3, t[2]);
    bar(68, 82);
  } else if (p == 2) {  // T1 ÷ T3/T4 ÷ T5
    t[2] = t[6] = 1;
    full_at(10, 1, t[3]);
    locate_cursor(2, 2);
    print_using("&  &  ÷      ÷ &  &", full(t[1]), full(t[5]), kSemi);
    full_at(10, 3, t[4]);
    bar(180, 82);
  } else {  // T1 ÷ T3 ÷ T5/T6
    t[2] = t[4] = 1;
    full_at(17, 1, t[5]);
    locate_cursor(2, 2);
    print_using("&  &  ÷&  & ÷", full(t[1]), full(t[3]), kSemi);
    full_at(17, 3, t[6]);
    bar(292, 82);
  }
  three_factor_line(214);
}

void row8(Terms& t, int q) {
  t[2] = S3(q + 1) % 5 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
  t[4] = S1(q) % 5 + 3;
  t[3] = S3(q) % static_cast<int>(t[4] - 2) + 1;
  t[6] = third_denominator(static_cast<int>(t[2]), static_cast<int>(t[4]));
  t[5] = mod(t[1] + t[3] + t[4], static_cast<int>(t[6] - 1)) + 1;
  locate_cursor(4, 1);
  print_using("&  &   &  &   &  &", full(t[1]), full(t[3]), full(t[5]), kSemi);
  locate_cursor(4, 3);
  print_using("&  &   &  &   &  &", full(t[2]), full(t[4]), full(t[6]), kSemi);
  print_at(9, 2, " ÷");
  print_at(16, 2, " ÷");
  bar(84, 82);
  bar(196, 82);
  bar(308, 82);
  three_factor_line(212);
}

void line3_of_one_fraction() {
  bar(74, 346, 160);
  print_at(1, 10, "＝");
  print_at(9, 11, "×");
}
void line3_of_two_fractions() {
  bar(64, 346, 180);
  print_at(1, 10, "＝");
  print_at(9, 9, "×");
  print_at(9, 11, "×");
}

// a/b ÷ c/d is a x d over b x c.
bool equals_problem(const Entries& e, const Terms& t, const ProductRow& row) {
  const bool three = row.three_factors;
  const double n = t[1] * t[4] * (three ? t[6] : 1), d = t[2] * t[3] * (three ? t[5] : 1);
  return same_value(e[1] * e[3] * e[5], e[2] * e[4] * e[6], n, d);
}

constexpr Entries kWholeDivisor{0, 0, 0, 1, 0, 1, 1};  // E3, E5 and E6 are no fields
constexpr Entries kNoThird{0, 0, 0, 0, 0, 1, 1};

const ProductUnit kBunjo6{
    .counts = " 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4",
    .grid =
        {
            .layouts = LayoutTable::kDivision,
            .filters_keys = false,  // every key but Esc, Enter and the arrows
            .whole_part_narrow = false,
            .frame_width = 340,
            .strip_width = 351,
        },
    .rows = {{
        {.question = row1,
         .later_top = 0,
         .product = {3, 2, 3},
         .presets = kWholeDivisor,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
        {.question = row2,
         .numerators = Numerators::kTyped,
         .product = {3, 2, 7},
         .line3 = line3_of_one_fraction,
         .presets = kWholeDivisor,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
        {.question = row3,
         .product = {4, 2, 3},
         .presets = kNoThird,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .praised_in_grid = true,
         .whole_when_denominators_one = true,
         .ones_from = 5},
        {.question = row4,
         .later_top = 0,
         .numerators = Numerators::kTyped,
         .product = {4, 2, 7},
         .line3 = line3_of_two_fractions,
         .presets = kNoThird,
         .cancel_text = "約分を ",
         .praised_in_grid = true,
         .ones_from = 5},
        {.question = row5,
         .later_top = 0,
         .numerators = Numerators::kGrid,
         .product = {4, 2, 7},
         .line3 = line3_of_two_fractions,
         .presets = kNoThird,
         .cancel_text = "約分を ",
         .praised_in_grid = true,
         .ones_from = 5},
        {.question = row6,
         .later_top = 0,
         .product = {4, 2, 3},
         .presets = kNoThird,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
        {.question = row7,
         .later_top = 0,
         .product = {5, 4, 3},
         .three_factors = true,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
        {.question = row8,
         .later_top = 0,
         .product = {5, 4, 3},
         .three_factors = true,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
    }},
    .equals_problem = equals_problem,
    .finished_word = "CW9",
    .finished_pause = 0,
    .question_pause = 3,
    .full_message_reset = false,  // the message area cleared; "入力不足" in red
    .missing_beeps = false,
    .cancel_chime = false,
    .whole_praise = Praise::OK0,
    .numerators_go_on = true,
    .product_bar_x = 88,
    .product_bar_length = 64,
    .mixed_bar_x = 106,
    .mixed_bar_length = 64,
};

}  // namespace

void BUNJYO6T() {
  shared.UnitTitle = "    分数のわり算";
  shared.MenuLines[1] = "[1] 真分数÷整  数 ----";
  shared.MenuLines[2] = "[2] 帯分数÷整  数 ----";
  shared.MenuLines[3] = "[3] 真分数÷真分数 ----";
  shared.MenuLines[4] = "[4] 帯分数÷真分数 ----";
  shared.MenuLines[5] = "[5] 帯分数÷帯分数 ----";
  shared.MenuLines[6] = "[6] 整  数÷真分数 ----";
  shared.MenuLines[7] = "[7] 真分数÷整数÷整数 ";
  shared.MenuLines[8] = "[8] 真分数÷真分÷真分 ";
  shared.ChallengeMark = "";
  shared.HelpKey = "分数のわり算";
}

void BUNJYO6M() { run_product_drill(kBunjo6); }

}  // namespace pk
