// GEN11 "ひきざん(1)", KA11's subtraction twin: every row played to a pass by a pupil who counts
// what is left, the operands' index rule, the four picture stories, the marks of row 4 and of
// the other rows, the race car and the challenge's drawn minus.
#include <algorithm>
#include <array>
#include <string>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

using Orders = std::array<std::array<int16_t, 11>, 2>;

class Gen11 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("GEN11");
    shared.BestScore = 0;
  }

  static int row_of(int sel) { return (sel - 1) / 4 + 1; }
  static int level_of(int sel) { return (sel - 1) % 4 + 1; }
  // The minuend and the subtrahend as the question shows them: the items not taken away (rows 1
  // to 3; the answer) and the two rows of row 4, or the written "m － s ＝".
  static std::pair<int, int> operands(int sel) {
    const int level = level_of(sel);
    switch (row_of(sel)) {
      case 1:
      case 2:
      case 3:
        return {pieces_in_row(30, 48, 200, 42 + 40 * level, 3), 0};
      case 4:
        return {pieces_in_row(30, 48, 172, 42 + 80 * level, 3),
                pieces_in_row(30, 48, 232, 82 + 80 * level, 3)};
      default: {
        const std::vector<int> v = numbers_in(3, 9, 15);
        return {v.at(0), v.at(1)};
      }
    }
  }
  static int difference_shown(int sel) {
    const auto [m, s] = operands(sel);
    return m - s;
  }
  static int pi_clicks() {
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(), [](const auto& s) {
      return s.find("pi.wav") != std::string::npos;
    }));
  }
};

TEST_F(Gen11, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    ひきざん (1)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] の こ り は  -------");
  EXPECT_TEXT(shared.MenuLines[3], "[3] と  る   と  -------");
  EXPECT_TEXT(shared.MenuLines[6], "[6] ７ － ４ ＝  -------");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(shared.MenuLines[k].size(), 24u) << k;
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "ひきざん (1)");
}

TEST_F(Gen11, EveryRowPlaysToAPass) {
  const SetCase cases[] = {{1, 4}, {6, 6}, {11, 7}, {15, 8}, {17, 4}, {24, 9}, {26, 12}, {29, 17}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, [&](int, int) { return keys_for(difference_shown(c.selection)); });
  }
}

// Index q up to question 10, then q MOD 9 + 1 of the orders of RND0 (9) drawn at question 11.
TEST_F(Gen11, OperandsTakeTheirIndexByTheQuestion) {
  std::vector<Orders> orders;
  expect_pass({32, 20}, [&](int, int) {
    const int q = header_question();
    orders.push_back({shared.Shuffle2, shared.Shuffle3});
    const int i = q <= 10 ? q : q % 9 + 1;
    const auto [m, s] = operands(32);
    EXPECT_EQ(m, orders.back()[0][i] % 4 + 7) << q;
    EXPECT_EQ(s, orders.back()[1][i] % (m - 1) + 1) << q;
    return keys_for(m - s);
  });
  EXPECT_EQ(orders.at(9), orders.at(0));  // question 10: index 10 of the first orders
  EXPECT_NE(orders.at(10), orders.at(9));
  EXPECT_EQ(orders.at(10)[0][10], orders.at(9)[0][10]);  // RND0 (9) leaves element 10
  EXPECT_EQ(orders.at(18), orders.at(10));               // question 19: index 2
}

// Row 1 crosses the taken items out with ten silver lines; row 2 lifts them 60 pixels at once
// with one click, row 3 one at a time with a click each.
TEST_F(Gen11, TheStoriesTakeItemsAway) {
  for (int sel : {1, 6, 11}) {
    SCOPED_TRACE(sel);
    bool checked = false;
    const int clicks_before = pi_clicks();
    run_set(sel, [&](int, int) -> std::string {
      const int d = operands(sel).first;
      const int item_x = 42 + 40 * level_of(sel);
      int m = d;
      if (sel == 1) {
        // Ten lines from x 74 + 48d to 74 + 48m, over the items taken.
        for (int i = 0; i <= 9; ++i) EXPECT_EQ(pixel(74 + 48 * d, 200 + 4 * i), 14) << i;
        EXPECT_EQ(pixel(73 + 48 * d, 200), 0);
        int end = 74 + 48 * d;
        while (pixel(end + 1, 200) == 14) ++end;
        m = d + (end - 74 - 48 * d) / 48;
        EXPECT_EQ((end - 74 - 48 * d) % 48, 0);
        EXPECT_GT(m, d);
      } else {
        m = d + pieces_in_row(30 + 48 * d, 48, 140, item_x, 3);
        EXPECT_GT(m, d);
        EXPECT_EQ(pieces_in_row(30, 48, 140, item_x, 3), 0);  // the items left stay below
        EXPECT_EQ(pi_clicks() - clicks_before, sel == 6 ? 1 : m - d);
      }
      checked = true;
      if (sel != 1) shot(sel == 6 ? "gen11_row2" : "gen11_row3");
      return "<Esc>";
    });
    EXPECT_TRUE(checked);
  }
}

// Row 4 at level 3: grapes over mouse faces; typing 3 marks the three top pictures beyond the
// bottom row, numbered １ ２ ３, and the marks stop after the first one beyond column 35.
TEST_F(Gen11, RowFourMarksTheDifference) {
  int s = 0;
  bool checked = false;
  run_set(15, [&](int, int) -> std::string {
    if (shared.MissCount == 0) {
      const auto ops = operands(15);
      s = ops.second;
      // A question whose difference is not 3, so that 3 is a miss.
      return ops.first - s == 3 ? "3<Enter>" : "3<Enter>0<Enter>";
    }
    if (shared.MissCount == 1) return "";  // the 0 typed ahead
    shot("gen11_row4_marks");
    for (int k = 1; k <= 3; ++k) {
      const int c = 3 * (k + s) + 2;
      EXPECT_TEXT(seen(8, c, 2), "▲");
      EXPECT_TEXT(seen(7, c, 2), to_full_width(std::to_string(k)));
      EXPECT_TEXT(seen(9, c, 2), "");  // digits under the marks on the second try only
    }
    checked = true;
    return "<Esc>";
  });
  EXPECT_TRUE(checked);
  // A large number on the second try: the marks stop after the first column above 35, and the
  // last digit of each count stands under its mark.
  checked = false;
  run_set(15, [&](int, int) -> std::string {
    if (shared.MissCount == 0) {
      s = operands(15).second;
      return "0<Enter>";
    }
    if (shared.MissCount == 1) return "20<Enter>";
    int last = 0;
    for (int c = 0; c < 40; ++c)
      if (seen(8, c, 2) == "▲") last = c;
    EXPECT_GT(last, 35);
    EXPECT_LE(last, 38);
    EXPECT_TEXT(seen(9, 3 * (1 + s) + 2, 2), "１");
    const int k = (last - 2) / 3 - s;
    EXPECT_TEXT(seen(9, last, 2), to_full_width(std::to_string(k % 10)));
    checked = true;
    return "<Esc>";
  });
  EXPECT_TRUE(checked);
}

TEST_F(Gen11, TwelveMarksLeaveOutTheNumberStrip) {
  run_set(17, [&](int, int) -> std::string {
    if (shared.MissCount == 0) return "0<Enter>";
    if (shared.MissCount == 1) return "14<Enter>";
    EXPECT_TEXT(seen(8, 38, 2), "▲");
    EXPECT_TEXT(seen(9), "");
    return "<Esc>";
  });
  run_set(17, [&](int, int) -> std::string {
    if (shared.MissCount == 0) return "0<Enter>";
    if (shared.MissCount == 1) return "11<Enter>";
    EXPECT_TEXT(seen(9, 5, 30), "１ ２ ３ ４ ５ ６ ７ ８ ９ 10");
    return "<Esc>";
  });
}

TEST_F(Gen11, RaceCarRunsFromFortyAfterTheFirstAnswer) {
  std::vector<double> xs;
  expect_pass({26, 12}, [&](int, int) {
    xs.push_back(car_x(340, 64, 2));
    if (header_question() == 1) {
      EXPECT_EQ(pixel(561, 390), 10);  // the post
      EXPECT_EQ(pixel(568, 368), 5);   // the flag
    }
    return keys_for(difference_shown(26));
  });
  ASSERT_EQ(xs.size(), 12u);
  EXPECT_EQ(xs.at(0), 20);
  for (int r = 1; r < 12; ++r) EXPECT_EQ(xs.at(r), 40 + 40 * r) << r;
  EXPECT_EQ(car_x(340, 64, 2), 520);
}

TEST_F(Gen11, ChallengeAsksWhatIsLeftWithADrawnMinus) {
  int first = -1;
  run_set(33, [&](int column, int row) {
    const std::vector<int> v = list_question(column, row, 8);
    if (first < 0) {
      first = v.at(0) - v.at(1);
      EXPECT_TRUE(all_colour(48, 82, 7, 2, 15));  // the minus between the numbers
      EXPECT_EQ(column, 8);
      shot("gen11_challenge");
    }
    return after(1, keys_for(v.at(0) - v.at(1)));
  });
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_GT(shared.BestScore, 30);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
}

}  // namespace

}  // namespace pk
