// BUNSU51: every row played to a pass, the judging by value (any equal fraction, another numerator
// in [6] and [7]), the decimals of [5] and how they print, the common denominators of [8] (the
// mended refusal of what is not a whole number of at least 1), DigitPairEntry's keys, and the tape
// dealt out part by part.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <tuple>

#include "platform/random.h"
#include "tests/units/fractions/fraction_test.h"

namespace pk {
namespace {

int number(int row, int column, int cells) {
  return static_cast<int>(std::lround(number_at(row, column, cells)));
}

// The right keys of the field (column, row) of the question on the screen.
std::string right_keys(int column, int row) {
  const int menu_row = (shared.Selection - 1) / 4 + 1;
  switch (menu_row) {
    case 1:
      return digits(number(2, 3, 2)) + digits(number(2, 9, 2)) + "<Enter>";
    case 2:
      return digits(number(2, 10, 3)) + digits(number(2, 3, 3)) + "<Enter>";
    case 3:
      return digits(number(2, 8, 3)) + digits(number(2, 3, 3)) + "<Enter>";
    case 4:
      return digits(number(2, 9, 3)) + digits(number(2, 4, 3)) + "<Enter>";
    case 5: {
      const bool hundredths = (shared.Selection - 1) % 4 >= 2;
      const double d = hundredths ? 100 : 10;
      const int b = static_cast<int>(std::lround(number_at(2, 5, 4) * d));
      const int k = number(3, 29, 4);
      return keys_for(b * k / d);
    }
    case 6:
    case 7: {
      const int b = number(1, 25, 4), d = number(3, 25, 4), g = std::gcd(b, d);
      return digits(d / g) + digits(b / g) + "<Enter>";
    }
    default: {
      const int d1 = number(3, 0, 3), d2 = number(3, 6, 3);
      const int b1 = number(1, 0, 3), b2 = number(1, 6, 3);
      const int m = std::lcm(d1, d2);
      if (column == 27 && row >= 2) return keys_for(m);
      if (column == 27) return keys_for(b1 * m / d1);
      return keys_for(b2 * m / d2);
    }
  }
}

struct RightPupil {
  std::set<std::tuple<int, int, int, int>> answered;  // question, part field
  std::string operator()(int column, int row) {
    const int q = header_question();
    if (q == 0) return "";
    if (!answered.insert({q, column, row, 0}).second) return "<Esc>";
    return right_keys(column, row);
  }
};

class Bunsu51 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNSU51");
  }
  // Question 2 of a set, its orders set by `orders` while question 1 is answered right; `keys`
  // answers its fields one after another. True when it was passed (question 3 came).
  bool second_question(int selection, const std::function<void()>& orders,
                       std::deque<std::string> keys) {
    bool passed = false, ordered = false;
    play(selection, [&](int column, int row) -> std::string {
      const int q = header_question();
      if (q == 1) {
        if (!ordered) {
          ordered = true;
          orders();
        }
        return right_keys(column, row);
      }
      if (q > 2 || (q == 2 && keys.empty())) {
        passed = q > 2;
        return "<Esc>";
      }
      std::string k = keys.front();
      keys.pop_front();
      return k;
    });
    return passed;
  }
};

TEST_F(Bunsu51, PrepareTexts) {
  expect_prepared("    分  数  (5年)",
                  {"[1] 等分と割り算 ------", "[2] 等分と分  数 ------", "[3] 割り算と分数(1)----",
                   "[4] 割り算と分数(2)----", "[5] 小数と分  数 ------", "[6] 大きさの等しい分数 -",
                   "[7] 約       分 -------", "[8] 通       分 -------"},
                  "分 数 (5年)");
}

TEST_F(Bunsu51, EveryRowIsPassed) {
  expect_passes({{1, 3, "bunsu51_row1"},
                 {4, 9, "bunsu51_row1_level4"},
                 {5, 5, "bunsu51_row2"},
                 {11, 7, ""},
                 {16, 9, "bunsu51_row4"},
                 {17, 5, ""},
                 {18, 6, ""},
                 {19, 7, ""},
                 {20, 8, "bunsu51_row5"},
                 {24, 7, "bunsu51_row6"},
                 {25, 5, "bunsu51_row7"},
                 {32, 4, "bunsu51_row8"}},
                [] { return RightPupil(); });
}

// By value: 2 ÷ 4 is typed 1 ÷ 2 or 2 ÷ 4; 2/4 takes 4 then 2 and 2 then 1, not 1 then 2 (2/1).
// [6] and [7] want another numerator: 4/6 takes 2/3 and 6/9, not 4/6; 6/8 takes 3/4; 10/15 takes
// 4/6 and 6/9.
TEST_F(Bunsu51, EqualFractionsCount) {
  const auto two_quarters = [] {
    shared.Shuffle2[2] = 1;  // b = 2
    shared.Shuffle1[2] = 1;  // d = 4
  };
  const auto four_sixths = [] {
    shared.Shuffle2[3] = 1;  // d0 = 3
    shared.Shuffle1[2] = 1;  // b0 = 2
    shared.Shuffle3[2] = 1;  // doubled
  };
  const auto six_eighths = [] {
    shared.Shuffle3[3] = 4;  // f = 2
    shared.Shuffle2[3] = 2;  // d0 = 4
    shared.Shuffle1[2] = 2;  // b0 = 3
  };
  const auto ten_fifteenths = [] {
    shared.Shuffle3[3] = 3;  // f = 5
    shared.Shuffle2[3] = 1;  // d0 = 3
    shared.Shuffle1[2] = 1;  // b0 = 2
  };
  struct Case {
    int selection;
    std::function<void()> orders;
    std::string keys;
    bool right;
  };
  const std::vector<Case> cases = {
      {1, two_quarters, "12<Enter>", true},    {1, two_quarters, "24<Enter>", true},
      {1, two_quarters, "21<Enter>", false},   {5, two_quarters, "42<Enter>", true},
      {9, two_quarters, "21<Enter>", true},    {9, two_quarters, "12<Enter>", false},
      {21, four_sixths, "32<Enter>", true},    {21, four_sixths, "96<Enter>", true},
      {21, four_sixths, "64<Enter>", false},   {25, six_eighths, "43<Enter>", true},
      {25, six_eighths, "86<Enter>", false},   {25, ten_fifteenths, "64<Enter>", true},
      {25, ten_fifteenths, "96<Enter>", true}, {25, ten_fifteenths, "32<Enter>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selection << " " << c.keys);
    EXPECT_EQ(second_question(c.selection, c.orders, {c.keys}), c.right);
  }
}

// [5]: 0.4 takes 4 over 10 at level 1, only 2 over the shown 5 at level 2; 0.48 takes 24 over 50
// at level 4, 0.07 takes 7 over 100 at level 3. The decimal prints as the program prints a
// number after "0": "0 .3 ", "0 .07 ", "0 .48 ", "0 .5 ".
TEST_F(Bunsu51, DecimalsAsFractions) {
  struct Case {
    int selection, b;
    std::string keys;
    bool right;
    std::string shown;
    int denominator;
  };
  const std::vector<Case> cases = {
      {17, 4, "4<Enter>", true, "0 .4", 10},    {18, 4, "2<Enter>", true, "0 .4", 5},
      {18, 4, "4<Enter>", false, "0 .4", 5},    {20, 48, "24<Enter>", true, "0 .48", 50},
      {19, 7, "7<Enter>", true, "0 .07", 100},  {17, 3, "3<Enter>", true, "0 .3", 10},
      {19, 50, "50<Enter>", true, "0 .5", 100}, {20, 50, "25<Enter>", true, "0 .5", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selection << " " << c.b);
    const bool hundredths = c.selection >= 19;
    ASSERT_TRUE(seed_where([&] { return random_below(hundredths ? 99 : 9) + 1 == c.b; }));
    std::string shown;
    int denominator = 0;
    bool right = false;
    int asked = 0;
    play(c.selection, [&](int, int) -> std::string {
      const int q = header_question();
      if (q == 2) {
        right = true;
        return "<Esc>";
      }
      if (++asked > 1) return "<Esc>";
      shown = window_text_row(2).substr(4, c.shown.size() + 4);
      denominator = static_cast<int>(number_at(3, 29, 4));
      return c.keys;
    });
    EXPECT_TEXT(shown, c.shown + "  を");  // the number's trailing blank, then " を"
    EXPECT_EQ(denominator, c.denominator);
    EXPECT_EQ(right, c.right);
  }
}

// [8] with 1/2 and 2/5: 10, 20 and 30 are common denominators; with 10 the numerators are 5 and
// 4. A typed 0, "-", -4 or .5 is a miss that draws no ticks. 5/8 draws its second denominator
// as 8 and raises it to 9.
TEST_F(Bunsu51, CommonDenominators) {
  const auto half_and_two_fifths = [] {
    shared.Shuffle3[3] = 7;  // d1 = 2, b1 = 1, so d2 = 5
    shared.Shuffle1[2] = 5;  // b2 = 2
  };
  for (const std::string m : {"10", "20", "30"}) {
    SCOPED_TRACE(m);
    const int mm = std::stoi(m);
    EXPECT_TRUE(second_question(31, half_and_two_fifths,
                                {m + "<Enter>", keys_for(mm / 2), keys_for(2 * mm / 5)}));
  }
  for (const std::string typed : {"0", "-", "-4", ".5"}) {
    SCOPED_TRACE(typed);
    int ticks_before = 0, ticks_after = -1;
    int part_one_fields = 0;
    bool ordered = false;
    play(31, [&](int column, int row) -> std::string {
      const int q = header_question();
      if (q == 1) {
        if (!ordered) {
          ordered = true;
          half_and_two_fifths();
        }
        return right_keys(column, row);
      }
      if (q != 2 || column != 27 || row == 1) return "<Esc>";
      if (++part_one_fields == 1) {
        ticks_before = static_cast<int>(colours(32, 256, 520, 60).size());
        return typed + "<Enter>";
      }
      ticks_after = static_cast<int>(colours(32, 256, 520, 60).size());
      EXPECT_EQ(row, 3);  // the retry one row lower
      EXPECT_TEXT(seen(0, 30, 10), "もういちど");
      return "<Esc>";
    });
    EXPECT_EQ(part_one_fields, 2);
    EXPECT_EQ(ticks_after, ticks_before);
    EXPECT_EQ(shared.MissCount, 1);
  }
  // 5/8 and b2/9.
  bool looked = false;
  play(31, [&](int column, int row) -> std::string {
    if (!looked) {
      looked = true;
      shared.Shuffle3[3] = 6;  // d1 = 8
      shared.Shuffle2[3] = 4;  // b1 = 5
    }
    if (header_question() == 2) {
      EXPECT_EQ(number(3, 0, 3), 8);
      EXPECT_EQ(number(1, 0, 3), 5);
      EXPECT_EQ(number(3, 6, 3), 9);
      EXPECT_LE(number(1, 6, 3), 7);
      return "<Esc>";
    }
    return right_keys(column, row);
  });
}

// DigitPairEntry: a letter first is passed over, a letter second or a third key other than Enter
// or a blank starts the pair over; no 0 is taken.
TEST_F(Bunsu51, DigitPairEntryKeys) {
  const auto two_quarters = [] {
    shared.Shuffle2[2] = 1;
    shared.Shuffle1[2] = 1;
  };
  for (const std::string keys : {"a42<Enter>", "4a42<Enter>",
                                 "421"
                                 "42 ",
                                 "04<BS>2<Enter>42<Enter>", "42x42<Enter>"}) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(second_question(5, two_quarters, {keys}));
    EXPECT_EQ(shared.MissCount, 0);
  }
}

// [1] at levels 1 and 2 deals the tape of b metres out into d strips, one click and one counter
// step each.
TEST_F(Bunsu51, TheTapeIsDealtOutPartByPart) {
  bool looked = false;
  reset_sound_log();
  play(1, [&](int column, int row) -> std::string {
    if (!looked) {
      looked = true;
      const int d = number(2, 9, 2);
      int strips = 0;
      for (int i = 1; i <= 9; ++i) strips += pixel(66, 226 + 20 * i) == 11 ? 1 : 0;
      EXPECT_EQ(strips, d);
      EXPECT_TRUE(all_colour(66, 162, 140, 12, 0));  // the tape is gone
      EXPECT_EQ(number_at(10, 17, 3), d);            // the counter "(d)"
      EXPECT_EQ(std::count(sounds().begin(), sounds().end(),
                           std::string("play wave0 from 0 to 10 notify wait")),
                d);
      shot("bunsu51_dealt");
    }
    return RightPupil{}(column, row);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

}  // namespace
}  // namespace pk
