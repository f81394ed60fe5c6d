// BUNJYOU6 "分数のかけ算" (multiplying fractions), grade 6.
//
// [1] and [2] a proper fraction times a whole number ([2] asks a mixed number times one), [3] a
// proper times a proper fraction, [4] a mixed times a proper fraction, [5] two mixed numbers,
// [6] a whole number times a proper fraction, [7] a proper fraction and two whole numbers, [8]
// three proper fractions. Mixed numbers are first turned into improper fractions; the product is
// written over one bar in the fraction grid and cancelled there; then the single product fraction
// and the whole or mixed number follow. Level v asks v questions. No challenge set.
//
// Departures from the template: the run of product_drill.h (the grid's own key loop, misses of
// all the steps of a question counted together, "入力不足" and "約分を" costing no miss);
// RetryPrompt 1; the strip bitmap of the line moved up is the run's, freed however it ends.
#include "drill_common/cells.h"
#include "platform/clock.h"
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

// [1] T1/T2 x T3 and [6] T3 x T1/T2.
void proper_and_whole(Terms& t, int q) {
  t[2] = S3(q + 1) % 6 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
  t[3] = S1(q) % 4 + 2;
  t[4] = 1;
}

void row1(Terms& t, int q) {
  proper_and_whole(t, q);
  full_at(4, 3, t[2]);
  full_at(4, 1, t[1]);
  print_at(10, 2, "×");
  bar(80, 75);
  full_at(12, 2, t[3]);
  equals_on_line2();
  print_at(10, 5, "×");
  bar(80, 214, 196);
}

void row2(Terms& t, int q) {
  proper_and_whole(t, q);
  t[0] = mod(t[1] + t[2] + t[3], 2) + 1;
  full_at(2, 2, t[0]);
  full_at(5, 3, t[2]);
  full_at(5, 1, t[1]);
  print_at(11, 2, "× ", full(t[3]));
  bar(96, 82);
  equals_on_line2();
  full_at(5, 7, t[2]);
  print_at(11, 6, "× ", full(t[3]));
  bar(96, 214);
}

// The two proper fractions of [3] and the mixed and proper one of [4], line 1's bars.
void two_fractions(Terms& t, int q) {
  t[2] = S3(q + 1) % 6 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
  t[4] = S1(q) % 6 + 3;
}

void row3(Terms& t, int q) {
  two_fractions(t, q);
  t[3] = mod(t[1] + t[2] + t[3], static_cast<int>(t[4] - 2)) + 1;
  full_at(5, 3, t[2]);
  full_at(5, 1, t[1]);
  print_at(10, 2, "× ");
  full_at(12, 3, t[4]);
  full_at(12, 1, t[3]);
  bar(96, 82);
  bar(212, 82);
  equals_on_line2();
  bar(80, 214, 196);
  print_at(10, 5, "× ");
  print_at(10, 7, "× ");
}

// Numbers side by side after a blanked stretch: a, the blanks, b.
void pair_at(int column, int row, int blanked, double a, const std::string& blanks, double b) {
  locate_cursor(column, row);
  BOX0(blanked, 0);
  print_text(full(a), blanks, full(b), kSemi);
}

void row4(Terms& t, int q) {
  seed_random(timer_seconds());
  two_fractions(t, q);
  t[0] = mod(t[1] + t[2] + t[3], 2) + 1;
  t[3] = random_below(static_cast<int>(t[4] - 2)) + 1;
  t[6] = 1;
  full_at(2, 2, t[0]);
  pair_at(5, 3, 5, t[2], "   ", t[4]);
  pair_at(5, 1, 5, t[1], "   ", t[3]);
  print_at(10, 2, "×");
  bar(96, 82);
  bar(212, 82);
  equals_on_line2();
  full_at(5, 7, t[2]);
  print_at(10, 6, "× ");
  full_at(12, 5, t[3]);
  full_at(12, 7, t[4]);
  bar(96, 214);
  bar(212, 214);
}

void row5(Terms& t, int q) {
  t[2] = S3(q + 1) % 3 + 3;
  t[1] = S2(q + 1) % static_cast<int>(t[2] - 2) + 1;
  t[4] = S1(q) % 3 + 3;
  t[0] = mod(t[1] + t[2] + t[3], 2) + 1;
  t[3] = random_below(static_cast<int>(t[4] - 2)) + 1;
  t[5] = mod(t[2] + t[3] + t[4], 2) + 1;
  full_at(2, 2, t[0]);
  pair_at(5, 3, 5, t[2], "    ", t[4]);
  pair_at(5, 1, 6, t[1], "    ", t[3]);
  full_at(10, 2, t[5]);
  print_at(10, 2, "×");  // over the number's blank
  bar(96, 82);
  bar(228, 82);
  equals_on_line2();
  full_at(5, 7, t[2]);
  print_at(10, 6, "×");
  full_at(12, 7, t[4]);
  bar(96, 214);
  bar(212, 214);
}

void row6(Terms& t, int q) {
  proper_and_whole(t, q);
  full_at(11, 3, t[2]);
  full_at(11, 1, t[1]);
  print_at(10, 2, "×");
  full_at(5, 2, t[3]);
  bar(200, 82);
  equals_on_line2();
  print_at(10, 5, "×");
  bar(96, 214, 160);
}

// Line 2 of [7] and [8]: three factors over one bar.
void three_factor_line() {
  equals_on_line2();
  print_at(9, 5, "×    ×");
  print_at(9, 7, "×    ×");
  bar(72, 214, 272);
}

// [7]: the fraction T5/T4 and the whole numbers T1 and T3, the fraction at place p.
void row7(Terms& t, int q) {
  t[2] = 1;
  t[6] = 1;
  const int p = static_cast<int>(floor(random_times(3) + 1));
  t[4] = S3(q + 1) % 6 + 3;
  const int below = static_cast<int>(t[4] - 2);
  t[1] = S2(q + 1) % below + 1;
  t[3] = S1(q) % below + 1;
  t[5] = mod(t[1] + t[3] + t[4], below) + 1;
  if (p == 1) {
    full_at(3, 1, t[5]);
    locate_cursor(9, 2);
    print_using("×&  &  ×&  &", full(t[1]), full(t[3]), kSemi);
    full_at(3, 3, t[4]);
    bar(72, 75);
  } else if (p == 2) {
    full_at(9, 1, t[5]);
    locate_cursor(3, 2);
    print_using("&  & ×     ×&  &", full(t[1]), full(t[3]), kSemi);
    full_at(9, 3, t[4]);
    bar(168, 82);
  } else {
    full_at(17, 1, t[5]);
    locate_cursor(4, 2);
    print_using("&  & ×&  & ×", full(t[1]), full(t[3]), kSemi);
    full_at(17, 3, t[4]);
    bar(296, 82);
  }
  three_factor_line();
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
  bar(88, 82);
  bar(200, 82);
  bar(312, 82);
  print_at(10, 2, "×");
  print_at(17, 2, "×");
  three_factor_line();
}

// Line 3 before the product grid of [2], and of [4] and [5].
void line3_of_one_fraction() {
  print_at(1, 10, "＝");
  print_at(10, 9, "×");
  bar(80, 346, 186);
}
void line3_of_two_fractions() {
  print_at(1, 10, "＝");
  print_at(11, 9, "×");
  print_at(11, 11, "×");
  bar(80, 346, 196);
}

bool equals_problem(const Entries& e, const Terms& t, const ProductRow& row) {
  const bool three = row.three_factors;
  const double n = t[1] * t[3] * (three ? t[5] : 1), d = t[2] * t[4] * (three ? t[6] : 1);
  return same_value(e[1] * e[3] * e[5], e[2] * e[4] * e[6], n, d);
}

constexpr Entries kNoFourth{0, 0, 0, 0, 1, 1, 1};  // E4 to E6 are no fields
constexpr Entries kNoThird{0, 0, 0, 0, 0, 1, 1};   // E5 and E6 are no fields

const ProductUnit kBunjou6{
    .counts = " 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4",
    .grid =
        {
            .layouts = LayoutTable::kMultiplication,
            .filters_keys = true,  // codes 42 to 57
            .whole_part_narrow = true,
            .frame_width = 360,
            .strip_width = 371,
        },
    .rows = {{
        {.question = row1,
         .later_top = 32,
         .product = {3, 4, 3},
         .presets = kNoFourth,
         .cancel_chime = true,
         .ones_from = 4},
        {.question = row2,
         .numerators = Numerators::kTyped,
         .product = {3, 4, 7},
         .line3 = line3_of_one_fraction,
         .presets = kNoFourth,
         .cancel_chime = true,
         .ones_from = 4},
        {.question = row3,
         .product = {4, 3, 3},
         .presets = kNoThird,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .cancel_chime = true,
         .praised_in_grid = true,
         .ones_from = 5},
        {.question = row4,
         .numerators = Numerators::kTyped,
         .product = {4, 4, 7},
         .line3 = line3_of_two_fractions,
         .presets = kNoThird,
         .cancel_chime = true,
         .ones_from = 5},
        {.question = row5,
         .numerators = Numerators::kGrid,
         .product = {4, 4, 7},
         .line3 = line3_of_two_fractions,
         .presets = kNoThird,
         .cancel_chime = true,
         .ones_from = 5},
        {.question = row6,
         .later_top = 32,
         .product = {3, 4, 3},
         .presets = kNoFourth,
         .cancel_chime = true,
         .ones_from = 4},
        {.question = row7,
         .product = {5, 4, 3},
         .three_factors = true,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
        {.question = row8,
         .product = {5, 4, 3},
         .three_factors = true,
         .missing_from_start = true,
         .cancel_text = "約分を ",
         .praised_in_grid = true},
    }},
    .equals_problem = equals_problem,
    .finished_word = "cw101",
    .finished_pause = 30,
    .question_pause = 1,
    .full_message_reset = true,
    .missing_beeps = true,
    .cancel_chime = true,
    .whole_praise = Praise::PIPO0,
    .numerators_go_on = false,
    .product_bar_x = 80,
    .product_bar_length = 76,
    .mixed_bar_x = 112,
    .mixed_bar_length = 60,
};

}  // namespace

void BUNJYOU6T() {
  shared.UnitTitle = "    分数のかけ算";
  shared.MenuLines[1] = "[1] 真分数×整  数 ----";
  shared.MenuLines[2] = "[2] 真分数×整  数 ----";
  shared.MenuLines[3] = "[3] 真分数×真分数 ----";
  shared.MenuLines[4] = "[4] 帯分数×真分数 ----";
  shared.MenuLines[5] = "[5] 帯分数×帯分数 ----";
  shared.MenuLines[6] = "[6] 整  数×真分数 ----";
  shared.MenuLines[7] = "[7] 真分数×整数×整数 ";
  shared.MenuLines[8] = "[8] 真分数×真分×真分 ";
  shared.ChallengeMark = "";
  shared.HelpKey = "分数のかけ算";
}

void BUNJYOU6M() { run_product_drill(kBunjou6); }

}  // namespace pk
