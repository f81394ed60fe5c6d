// QQ23: the tables of 8 and 9 and the rule of exchange played to a pass, the picture read both
// ways, and the chart exercises: the answers of one multiplier or multiplicand (N = 3) and the
// expressions of one answer (P = 12 and P = 1), with their misses, repeats and bad input.
#include <set>

#include "tests/units/multiply/times_pupil.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

class Qq23 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("QQ23");
  }
  static int table_of(int sel) { return sel <= 8 ? 8 : 9; }
  // N of rows 6 and 7 ("  3 の" on row 6), P of row 8 (" 12 の " on row 4).
  static int n_seen() { return static_cast<int>(number_at(6, 0, 4)); }
  static int p_seen() { return static_cast<int>(number_at(4, 0, 4)); }
  // Rows 6 and 7: the multiples of N in turn, each after `before` for the field's tries.
  static Pupil multiples(int& k) {
    return [&k](int, int) { return keys_for(++k * n_seen()); };
  }
  // Row 8: every expression of P not typed yet, by its first factor ("2*6" typed for 2x6).
  static std::string next_expression(std::set<int>& typed) {
    const int p = p_seen();
    for (int a = 1; a <= 9; ++a) {
      if (p % a != 0 || p / a > 9 || !typed.insert(a).second) continue;
      return std::to_string(a) + "*" + std::to_string(p / a) + "<Enter>";
    }
    return "<Esc>";
  }
};

TEST_F(Qq23, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    九   九   (3)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ８  の   だ  ん ----");
  EXPECT_TEXT(shared.MenuLines[5], "[5] かけざんのきまり----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] 九九のひょう (3)----");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "九   九   (3)");
}

TEST_F(Qq23, TablesAndTheRuleOfExchangePass) {
  for (int sel : {1, 2, 3, 4, 6, 8, 9, 11, 13, 15, 17, 20}) {
    SCOPED_TRACE(sel);
    std::set<int> tables;
    run_set(sel, [&](int c, int r) {
      const bool table_question = (c == 20 || c == 15) && seen(1, 0, 12) != "たしざんでは";
      if (table_question) tables.insert(numbers_in(1, 10, 4).at(0));
      if (header_question() == 5 && table_question) {
        const int t = numbers_in(1, 10, 4).at(0);  // circles from question 5
        EXPECT_EQ(pixel(101, 399), multiply::table_colour(t));
      }
      return times_answer(c, r, table_of(sel));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    if (sel == 8) {  // row 2 at level 4 mixes the tables 2 to 8
      EXPECT_GE(*tables.begin(), 2);
      EXPECT_LE(*tables.rbegin(), 8);
      EXPECT_GE(tables.size(), 3u);
    }
  }
}

TEST_F(Qq23, TheRuleOfExchangeReadsThePictureBothWays) {
  fix_orders([] { return shared.Shuffle1[3] > 1 && shared.Shuffle3[3] > 1; });
  run_set(17, [](int c, int r) { return times_answer(c, r, 0); });
  EXPECT_TEXT(shared.RunResult, "合");
  // Question 3 (odd): t rows and m columns, a group a column. After the answer the lines
  // between the columns are grey, and white lines between the rows join them.
  const std::vector<int> q = numbers_in(1, 10, 16);  // t x m = m x t
  const int t = q.at(0);
  const auto count = [](int x, int y, int w, int h, int colour) {
    int n = 0;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) n += pixel(px, py) == colour;
    return n;
  };
  EXPECT_GT(count(126, 417 - 38 * t, 1, 38 * t, 1), 10);  // between columns 1 and 2
  EXPECT_EQ(count(126, 417 - 38 * t, 1, 38 * t, 14), 0);
  EXPECT_GT(count(82, 380, 40, 1, 15), 10);  // between rows 1 and 2
  shot("qq23_exchange");
}

TEST_F(Qq23, AnswersOfOneFactorOnTheChart) {
  struct Case {
    int n;
    const char* typed;
    bool miss;
  };
  // Not a product of N on the chart: for 3 the numbers 0, 14, 28 and 30, and below it -3 and .4;
  // nor .6 for 1, which is no whole number.
  for (const Case& k :
       {Case{3, "0", true}, Case{3, "14", true}, Case{3, "28", true}, Case{3, "30", true},
        Case{3, "-3", true}, Case{3, ".4", true}, Case{1, ".6", true}, Case{3, "27", false},
        Case{3, "09", false}, Case{1, "1", false}}) {
    SCOPED_TRACE(k.typed);
    fix_orders([&] { return shared.Shuffle1[1] == k.n; });
    int asked = 0;
    run_set(21, [&](int, int) {
      if (++asked == 1) {
        EXPECT_EQ(n_seen(), k.n);
        return std::string(k.typed) + "<Enter>";
      }
      EXPECT_EQ(shared.MissCount, k.miss ? 1 : 0);
      EXPECT_TEXT(seen(0, 30, 10), k.miss ? "もういちど" : "");
      return std::string("<Esc>");
    });
    EXPECT_EQ(asked, 2);
  }
  // 27 stands in the column of 3 on the chart's row 9, with its pointer; typed again it costs no
  // miss. The ninth product found ends the set.
  fix_orders([] { return shared.Shuffle1[1] == 3; });
  int k = 0;
  int asked = 0;
  run_set(21, [&](int, int) {
    ++asked;
    if (asked == 1) return std::string("27<Enter>");
    if (asked == 2) {
      EXPECT_TEXT(seen(10, 19, 2), "27");
      EXPECT_EQ(colour_at(19, 10), 3);
      EXPECT_EQ(pixel(140 + 4 * 27, 391), 5);  // the pointer's tip
      return std::string("27<Enter>");
    }
    if (asked == 3) {
      EXPECT_TEXT(seen(0, 14, 17), "もう こたえました");
      EXPECT_EQ(shared.MissCount, 0);
    }
    return keys_for(++k * 3);  // 3 to 24: 27 is found already
  });
  EXPECT_EQ(asked, 10);
  EXPECT_TEXT(shared.RunResult, "合");
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(colour_at(19, m + 1), 3) << m;
  shot("qq23_row6_done");
}

TEST_F(Qq23, ChartRowsAndLevels) {
  // Row 7 writes along the row of N; levels 3 and 4 hide the products under a grey box. The one
  // question ends the set, whatever the header counts.
  for (int sel : {25, 27, 23, 26}) {
    SCOPED_TRACE(sel);
    fix_orders([] { return shared.Shuffle1[1] == 3; });
    int k = 0;
    bool looked = false;
    run_set(sel, [&](int c, int r) {
      if (!looked) {
        looked = true;
        EXPECT_EQ(std::make_pair(c, r), std::make_pair(5, 8));
        EXPECT_TEXT(seen(1, 3), "<かける数> 1  2  3  4  5  6  7  8  9");
        EXPECT_TEXT(seen(3, 0, 6), sel <= 24 ? "かける" : "かけら");
        EXPECT_TEXT(seen(10, 0, 10), " 28 未満");
        EXPECT_EQ(seen(3, 8, 2), "か");
        EXPECT_EQ(seen(8, 8, 2), "数");
        const bool hidden = sel % 4 == 3 || sel % 4 == 0;
        EXPECT_EQ(seen(6, 13, 2), hidden ? "" : " 5") << "5 x 1";
        EXPECT_EQ(pixel(300, 200) == 1, hidden);
        if (sel == 27) shot("qq23_row7_hidden");
      }
      return multiples(k)(c, r);
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(questions, (std::vector<int>{1}));
    if (sel == 26) {
      EXPECT_TEXT(seen(0, 1, 7), "[26]1/2");
    }
    if (sel >= 25) {
      EXPECT_EQ(colour_at(37, 4), 3);  // 27 = 3 x 9 on the row of 3
    }
  }
}

TEST_F(Qq23, ThreeMissesOverTheNineAnswersFail) {
  fix_orders([] { return shared.Shuffle1[1] == 3; });
  int asked = 0;
  int k = 0;
  run_set(21, [&](int c, int r) {
    ++asked;
    if (asked % 2 == 1) return std::string("1<Enter>");
    return multiples(k)(c, r);
  });
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Qq23, TheTimeLimitDoesNotCutAChartQuestionShort) {
  fix_orders([] { return shared.Shuffle1[1] == 3; });
  int k = 0;
  run_set(21,
          [&](int c, int r) {
            type_at_second(3, multiples(k)(c, r));
            return std::string();
          },
          {.time_limit = 10});
  EXPECT_EQ(k, 9);
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Qq23, ExpressionsOfOneAnswer) {
  fix_orders([] { return shared.Shuffle1[1] * shared.Shuffle3[1] == 12; });
  std::vector<int> rows;
  std::set<int> typed{2};
  int asked = 0;
  run_set(29, [&](int c, int r) {
    ++asked;
    if (asked == 1) {
      EXPECT_EQ(p_seen(), 12);
      EXPECT_EQ(pixel(140 + 4 * 12, 391), 5);
      EXPECT_EQ(std::make_pair(c, r), std::make_pair(2, 6));
      return std::string("12<Enter>");  // no expression
    }
    if (asked == 2) return std::string("2*6<Enter>");
    if (asked == 3) {
      EXPECT_TEXT(seen(3, 28, 2), "12");  // 2 x 6 on the chart
      EXPECT_EQ(colour_at(28, 3), 3);
      return std::string("2*6<Enter>");
    }
    if (asked == 4) {
      EXPECT_TEXT(seen(0, 8, 17), "もう こたえました");
      EXPECT_EQ(shared.MissCount, 1);
    }
    EXPECT_EQ(c, 2);
    rows.push_back(r);
    return next_expression(typed);
  });
  EXPECT_EQ(rows, (std::vector<int>{7, 8, 9}));  // a row down for each one found
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(half_seen(9, 2, 3), "6x2");
  shot("qq23_row8_done");
}

TEST_F(Qq23, AnExpressionMustReadDigitXDigit) {
  fix_orders([] { return shared.Shuffle1[1] * shared.Shuffle3[1] == 12; });
  for (const char* typed : {"2+6", "26", "0*5", ":*1", "2*", "-*-", "6*2"}) {
    SCOPED_TRACE(typed);
    fix_orders([] { return shared.Shuffle1[1] * shared.Shuffle3[1] == 12; });
    int asked = 0;
    run_set(29, [&](int, int) {
      if (++asked == 1) return std::string(typed) + "<Enter>";
      EXPECT_EQ(shared.MissCount, std::string(typed) == "6*2" ? 0 : 1);
      return std::string("<Esc>");
    });
  }
}

TEST_F(Qq23, OneExpressionOfOne) {
  fix_orders([] { return shared.Shuffle1[1] == 1 && shared.Shuffle3[1] == 1; });
  std::set<int> typed;
  run_set(29, [&](int, int) { return next_expression(typed); });
  EXPECT_EQ(fields, 1);
  EXPECT_TEXT(seen(2, 13, 2), " 1");
  EXPECT_EQ(colour_at(14, 2), 3);
  EXPECT_TEXT(shared.RunResult, "合");
}

}  // namespace
}  // namespace pk
