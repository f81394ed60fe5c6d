// TANI3: every row played to a pass by a pupil who reads the distances and weights (the dial by
// its needle), the answers agreeing to the tenths, the typed values drawn as boxes and wedges, and
// the ways a run ends.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/measure/measuring_test.h"

namespace pk {
namespace {

int menu_row() { return (shared.Selection - 1) / 4 + 1; }
int level() { return (shared.Selection - 1) % 4 + 1; }

// The needle's hundredths of a turn from the top, found by its yellow along a circle of 150 px
// (the middle of the directions where it shows).
int needle() {
  int first = -1, last = -1;
  for (int k = 0; k < 2000; ++k) {
    const double a = k * M_PI / 1000 - M_PI / 2;
    const int x = static_cast<int>(std::lround(420 + 150 * std::cos(a)));
    const int y = static_cast<int>(std::lround(230 + 150 * std::sin(a)));
    if (!has_colour(x - 1, y - 1, 3, 3, 13)) continue;
    if (first < 0) first = k;
    last = k;
  }
  if (first < 0) return -1;
  return static_cast<int>(std::lround((first + last) / 40.0));
}

// W, tenths of a kilometre or kilogram, as the pupil reads the question.
int drawn() {
  switch (menu_row()) {
    case 1:
      return static_cast<int>(number_at(2, 6, 4)) / 100;
    case 2:
    case 4: {
      const std::vector<int> n = numbers_in(2, menu_row() == 2 ? 6 : 1, 12);
      return 10 * n.at(0) + n.at(1) / 100;
    }
    case 5:
      return static_cast<int>(std::lround(10 * number_at(2, 1, 4)));
    case 3:
    case 6:
      return static_cast<int>(number_at(2, 1, 4)) / 100;
    case 7:
      return needle();
    default:
      return needle();
  }
}

// The answer's text for the open field at (column, row).
std::string answer(int column, int row) {
  const int w = drawn();
  const std::string decimal = std::to_string(w / 10) + "." + std::to_string(w % 10);
  switch (menu_row()) {
    case 1:
      return std::to_string(column == 15 ? w / 10 : w % 10 * 100);
    case 2:
    case 4:
    case 5:
      return std::to_string(100 * w);
    case 6:
      return decimal;
    case 7:
      return std::to_string(10 * w);
    default:
      if (menu_row() == 8 && level() >= 3) return decimal;
      return std::to_string(row == 4 ? w / 10 : w % 10 * 100);
  }
}

Pupil right() {
  return [](int c, int r) { return answer(c, r) + "<Enter>"; };
}

// Whether colour c shows within 2 px of the point at radius r and turn fraction f of the dial
// (0 to the right, growing clockwise).
bool on_dial(double f, double r, int c) {
  const double a = f * 2 * M_PI;
  return has_colour(static_cast<int>(std::lround(420 + r * std::cos(a))) - 2,
                    static_cast<int>(std::lround(230 + r * std::sin(a))) - 2, 5, 5, c);
}

class Tani3 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("TANI3");
  }
};

TEST_F(Tani3, PrepareDescribesTheUnit) {
  expect_prepared("   長 さ と 重 さ",
                  {"[1] ○ｍ ⇒ ○km○ｍ ---", "[2] ○km○ｍ ⇒ ○ｍ ---", "[3] ○ｇ ⇒ ○kg○ｇ ---",
                   "[4] ○kg○ｇ ⇒ ○ｇ ---", "[5] ○.○kg  ⇒ ○ｇ ---", "[6] ○ｇ ⇒  ○.○kg ---",
                   "[7] 重さは (1 kg) ------", "[8] 重さは (10kg) ------"},
                  "長 さ と 重 さ");
}

TEST_F(Tani3, EveryRowPassesWhenEveryAnswerIsRight) {
  // Rows 1, 3 and 8 at levels 1-2 answer two fields a question.
  const SetCase cases[] = {{1, 8},  {4, 14}, {5, 4},  {8, 7},  {9, 8},  {12, 14},
                           {13, 4}, {16, 7}, {17, 4}, {20, 7}, {21, 4}, {24, 7},
                           {25, 3}, {28, 6}, {29, 6}, {30, 8}, {31, 5}, {32, 6}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Tani3, TheKilometreScaleAndTheDistanceBar) {
  bool looked = false, long_box = false, metres_box = false;
  run_set(1, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    const int w = drawn();
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(2, 6, 8), std::to_string(100 * w) + " m =");
      EXPECT_TEXT(seen(2, 18, 13), "km と      m");
      EXPECT_TEXT(seen(6, 1, 40), "0    2000    4000    6000    8000   (m)");
      EXPECT_EQ(c, 15);
      // The bar from (16, 280), 6W px; the scale on y 268 with ticks every kilometre.
      EXPECT_EQ(pixel(17, 300), 3);
      EXPECT_EQ(pixel(16 + 6 * w, 300), 3);
      EXPECT_NE(pixel(17 + 6 * w, 300), 3);
      EXPECT_TRUE(all_colour(76, 254, 1, 15, 14));
      EXPECT_EQ(pixel(300, 268), 14);
      shot("tani3_row1");
      return std::string("25<Enter>");  // drawn as 20 km, past the window's edge
    }
    if (c == 15) {
      long_box = has_colour(16, 281, 1, 39, 15) && has_colour(600, 280, 40, 1, 15);
      return right()(c, r);
    }
    // The metres: a wrong 500 (or 600) m outlined from the kilometres, yellow after one miss.
    const std::string wrong = answer(c, r) == "500" ? "600" : "500";
    if (shared.MissCount == 1) return wrong + "<Enter>";
    metres_box = has_colour(16 + 60 * (w / 10) + (wrong == "500" ? 30 : 36), 281, 1, 39, 13);
    return std::string("<Esc>");
  });
  EXPECT_TRUE(long_box);
  EXPECT_TRUE(metres_box);
}

TEST_F(Tani3, TheDialIsPastedWithItsLabelsAndNeedle) {
  bool looked = false;
  run_set(25, [&](int c, int r) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(2, 26, 1), "0");
      EXPECT_TEXT(seen(3, 24, 5), "1000g");
      EXPECT_TEXT(seen(2, 1, 6), "重さは");
      EXPECT_TEXT(seen(4, 2, 1), "=");
      EXPECT_TEXT(seen(4, 9, 1), "g");
      EXPECT_EQ(c, 4);
      // About (420, 230): the blue rims, a dot every hundredth, a line every twentieth, a circle
      // every tenth, and the yellow needle.
      EXPECT_EQ(pixel(420, 230 - 182), 3);
      EXPECT_EQ(pixel(420, 230 - 12), 3);
      EXPECT_TRUE(on_dial(0.75 + 0.01, 174, 15));
      EXPECT_TRUE(on_dial(0.75 + 0.05, 176, 15));
      EXPECT_TRUE(on_dial(0.75 + 0.1, 174 + 3, 15));
      EXPECT_GE(needle(), 11);
      shot("tani3_row7");
    }
    return right()(c, r);
  });
  EXPECT_TEXT(shared.RunResult, "合");

  // Rows 4 and 5: no labels, only the needle.
  run_set(13, [&](int c, int r) {
    EXPECT_EQ(seen(2, 26, 1), "");
    EXPECT_EQ(seen(5, 31, 5), "");
    return right()(c, r);
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Tani3, TypedWeightsAreWedgesOfTheDial) {
  // Row 7, question 1: 1300 g lies past the turn and draws no wedge. Question 3, the last: three
  // wrong tries, 200, 300 and 400 g, the wedges from the zero (0.75) ever smaller and in lime, cyan
  // and red; they stay after the run.
  bool none = true;
  run_set(25, [&](int c, int r) {
    const int m = static_cast<int>(shared.MissCount);
    if (header_question() == 1 && m == 0) return std::string("1300<Enter>");
    if (header_question() == 1 && m == 1) none = !has_colour(230, 40, 380, 380, 9);
    if (header_question() < 3) return right()(c, r);
    return std::to_string(200 + 100 * m) + "<Enter>";
  });
  EXPECT_TRUE(none);
  EXPECT_TRUE(on_dial(0.85, 80, 9));   // 200 g: 0.75 to 0.95
  EXPECT_TRUE(on_dial(0.02, 74, 11));  // 300 g: on through 0 to 0.05
  EXPECT_TRUE(on_dial(0.1, 68, 5));    // 400 g: to 0.15
  EXPECT_FALSE(on_dial(0.5, 80, 9));
  EXPECT_TEXT(shared.RunResult, "不");
  shot("tani3_wedges");
}

TEST_F(Tani3, TheSecondPartsWedgeStartsWhereTheFirstEnded) {
  // The fourth question of set 9 draws W = 25: 2 kg ends at 0.95; 600 g more would pass the turn
  // and draws nothing; 500 g ends at 1.0 and is drawn, cyan after the miss.
  fix_first_draws(
      9,
      [] {
        for (int q = 1; q < 4; ++q) random_below(89);
        return random_below(89) + 11 == 25;
      },
      false);
  bool no_wedge = false;
  run_set(9, [&](int c, int r) {
    if (header_question() == 4 && r == 6) {
      if (shared.MissCount == 0) return std::string("600<Enter>");
      no_wedge = !on_dial(0.975, 79, 9) && !on_dial(0.975, 79, 11);
      return std::string("500<Enter>");
    }
    return right()(c, r);
  });
  EXPECT_TRUE(no_wedge);
  EXPECT_TRUE(on_dial(0.85, 80, 9));    // the first part's wedge
  EXPECT_TRUE(on_dial(0.975, 74, 11));  // the second's, from 0.95 to 1.0
  EXPECT_TEXT(shared.RunResult, "合");
  shot("tani3_row3_second_wedge");
}

TEST_F(Tani3, DecimalsAgreeToTheTenths) {
  // W = 47 in row 6: 4.7 is right, 4.6 "小さい", 4.8 "大きい" (the field of three takes no
  // hundredths).
  struct Case {
    std::string typed;
    std::string hint;  // empty: right
  };
  const Case cases[] = {{"4.7", ""}, {"4.6", "小さい"}, {"4.8", "大きい"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    fix_first_draws(
        9, [] { return random_below(89) + 11 == 47; }, false);
    std::string hint;
    run_set(21, [&](int, int) {
      if (header_question() != 1) return std::string("<Esc>");
      if (shared.MissCount == 0) return k.typed + "<Enter>";
      hint = seen(0, 30);
      return std::string("<Esc>");
    });
    EXPECT_TEXT(hint, k.hint);
    if (k.hint.empty()) {
      EXPECT_EQ(questions, (std::vector<int>{1, 2}));
    }
  }

  // Three misses: "答は 4.7" (the answer as the integers give it) stands after the run.
  fix_first_draws(
      9, [] { return random_below(89) + 11 == 47; }, false);
  run_set(21, [](int, int) { return std::string("1<Enter>"); });
  EXPECT_TEXT(seen(0, 30), "答は 4.7");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Tani3, EveryTenthIsRightTypedAsADecimal) {
  // Over W = 11 to 99 (never a multiple of 10), W / 10 typed with its point is right.
  std::set<int> weights;
  for (uint32_t s = 1; s < 400 && weights.size() < 81; ++s) {
    reset_random(s * 7919);
    run_set(24, [&](int c, int r) {
      weights.insert(drawn());
      return right()(c, r);
    });
    ASSERT_EQ(shared.RunResult, kPassed);
  }
  EXPECT_EQ(weights.size(), 81u);
  for (int w : weights) EXPECT_NE(w % 10, 0) << w;
}

TEST_F(Tani3, EscAndTheTimeLimit) {
  set_colour(3, 2);
  expect_broken_off(25);
  EXPECT_EQ(window().text_colour, 7);
  EXPECT_EQ(window().background_colour, 0);
  expect_time_up(5, right());
}

}  // namespace
}  // namespace pk
