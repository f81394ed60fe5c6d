// HIREI6: the tables that fill column by column, the multiplied and divided rectangles, y = a x
// and y = A ÷ x as formulas and graphs with the click, the full graph that ends a set as passed.
#include <algorithm>
#include <cmath>

#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

class Hirei6 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("HIREI6");
  }
  // How many times the sound record holds the line.
  static int sounded(const std::string& line) {
    return static_cast<int>(std::count(sounds().begin(), sounds().end(), line));
  }
  // The numbers of the question sentence on row 1.
  static std::vector<int> sentence() { return numbers_in(1, 0, 40); }
};

TEST_F(Hirei6, PrepareDescribesTheUnit) {
  expect_prepared("    比例と反比例",
                  {"[1] 針金の重さと長さ --", "[2] ２倍は，３倍は ----", "[3] 2分の一,3分の一 ---",
                   "[4] 比        例 ------", "[5] 比例とグラフ ------", "[6] 長方形のたてと横 --",
                   "[7] 反    比    例 ----", "[8] 反比例とグラフ ----"},
                  "比例と反比例");
}

TEST_F(Hirei6, TheWireTableFillsColumnByColumn) {
  // Shuffle1(1) = 9 gives 10 g a metre, 8 gives 90 g.
  for (int entry : {9, 8}) {
    fix_orders([=] { return shared.Shuffle1[1] == entry; });
    std::vector<int> asked;
    run_set(1, [&](int c, int) {
      const int q = (c - 12) / 5;
      const int g = static_cast<int>(number_at(11, 9, 4));
      EXPECT_EQ(sentence()[2], q + 1);  // 1 mが g gの針金  q + 1 mの重さは
      asked.push_back(g * (q + 1));
      return keys_for(g * (q + 1));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    const int g = entry == 9 ? 10 : 90;
    EXPECT_EQ(asked, (std::vector<int>{2 * g, 3 * g, 4 * g, 5 * g, 6 * g}));
    EXPECT_EQ(numbers_in(11, 9, 31), (std::vector<int>{g, 2 * g, 3 * g, 4 * g, 5 * g, 6 * g}));
    EXPECT_EQ(numbers_in(9, 2, 38), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
  shot("hirei6_wire");
  EXPECT_TEXT(seen(9, 2, 7), "長さ(m)");
  EXPECT_TEXT(seen(11, 2, 7), "重さ(g)");
  EXPECT_EQ(pixel(161, 270), 3) << "the blue bar of 1 m";
}

TEST_F(Hirei6, TheAreaTableCapsTheDrawnHeight) {
  // h = 8: the right answer's outline is 120 pixels tall, the rectangle 128.
  fix_orders([] { return shared.Shuffle1[1] % 6 + 3 == 8; });
  bool looked = false;
  run_set(3, [&](int, int) {
    const std::vector<int> n = sentence();  // たてが h m,横が q m
    if (n[1] == 2 && !looked) {
      looked = true;
      EXPECT_EQ(pixel(150, 270 - 128), 3);
      EXPECT_TRUE(has_colour(148, 270 - 120, 80, 1, 11)) << "question 1's dotted top";
      EXPECT_FALSE(has_colour(148, 270 - 121, 80, 1, 11));
    }
    return keys_for(n[0] * n[1]);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Hirei6, MultipliedRectanglesAskWidthThenArea) {
  // h = 6, w = 3: question 1 asks 6 and 36, question 4 asks 15 and 90.
  fix_orders([] { return shared.Shuffle1[2] % 6 + 4 == 6 && shared.Shuffle2[2] % 3 + 2 == 3; });
  std::vector<int> asked;
  std::vector<int> n;
  run_set(5, [&](int, int r) {
    if (r == 4) n = sentence();  // h, w and the times, until the area's step covers them
    const int answer = r == 4 ? n[1] * n[2] : n[0] * n[1] * n[2];
    asked.push_back(answer);
    return keys_for(answer);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(asked, (std::vector<int>{6, 36, 9, 54, 12, 72, 15, 90}));
  // A wrong width draws its line 2 pixels below the one before.
  fix_orders([] { return shared.Shuffle1[2] % 6 + 4 == 6 && shared.Shuffle2[2] % 3 + 2 == 3; });
  run_set(5, [&](int, int) {
    if (shared.MissCount < 2) return keys_for(1);
    EXPECT_TRUE(has_colour(80, 402, 20, 1, 11));  // the second try's, under the first
    EXPECT_FALSE(has_colour(80, 401, 20, 1, 11));
    EXPECT_FALSE(has_colour(80, 403, 20, 1, 11));
    return std::string("<Esc>");
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
}

TEST_F(Hirei6, DividedRectanglesCountTheirMissesOverBothSteps) {
  // h = 5, w = 2 (24 m): 12 and 60, 8 and 40, 6 and 30.
  const auto orders = [] {
    return shared.Shuffle1[2] % 6 + 4 == 5 && shared.Shuffle2[2] % 3 + 2 == 2;
  };
  fix_orders(orders);
  std::vector<int> asked;
  std::vector<int> n;
  run_set(9, [&](int, int r) {
    if (r == 4) n = sentence();  // h, W and the parts
    const int answer = r == 4 ? n[1] / n[2] : n[0] * n[1] / n[2];
    asked.push_back(answer);
    return keys_for(answer);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(asked, (std::vector<int>{12, 60, 8, 40, 6, 30}));
  EXPECT_EQ(numbers_in(4, 29, 5), (std::vector<int>{24}));
  // One miss on the width and two on the area of question 1 end the run.
  fix_orders(orders);
  run_set(9, [&](int, int r) {
    if (r == 4) {
      const std::vector<int> w = sentence();
      return keys_for(shared.MissCount == 0 ? 1 : w[1] / w[2]);
    }
    return keys_for(1);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Hirei6, DirectProportionGrowsItsGraphAPointAQuestion) {
  // a = 2: eight questions ask 4, 6, ..., 18 and the set passes.
  const auto factor = [](int a) { return [a] { return random_below(8) + 2 == a; }; };
  fix_orders(factor(2));
  std::vector<int> asked;
  run_set(13, [&](int, int) {
    const int a = sentence()[1];
    asked.push_back(a * (header_question() + 1));
    return keys_for(a * (header_question() + 1));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(asked, (std::vector<int>{4, 6, 8, 10, 12, 14, 16, 18}));
  EXPECT_TEXT(half_seen(2, 0, 17), "(1)  = 2 x 2 =  4");
  // The points at x = 2 to 9 (grey discs, 10 pixels a unit across and 8 up) on the cyan line.
  for (int x = 2; x <= 9; ++x) {
    EXPECT_EQ(pixel(380 + 10 * x + 3, 400 - 8 * 2 * x), 1) << x;
    EXPECT_EQ(pixel(380 + 10 * x, 400 - 8 * 2 * x), 11) << x;
  }
  EXPECT_EQ(pixel(385, 400 - 8), 11) << "the line between the origin and x = 1";
  shot("hirei6_row4");

  // a = 9: 18, 27 and 36, then the graph is full and the set ends as passed.
  fix_orders(factor(9));
  asked.clear();
  run_set(13, [&](int, int) {
    asked.push_back(sentence()[1] * (header_question() + 1));
    return keys_for(asked.back());
  });
  EXPECT_EQ(asked, (std::vector<int>{18, 27, 36}));
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Hirei6, TheDrawnGraphClicksAtEveryPoint) {
  // a = 9: the points stop at x = 4, the table shows x = 2 and 3.
  fix_orders([] { return random_below(8) + 2 == 9; });
  std::vector<std::vector<int>> tables;
  run_set(17, [&](int, int) {
    if (header_question() == 1) {
      tables = {numbers_in(3, 5, 12), numbers_in(4, 5, 12), numbers_in(5, 5, 12)};
      if (shared.MissCount == 0) {  // the points of x = 2 to 4, each with its click
        EXPECT_EQ(sounded("play wave0 from 6 to 8 notify wait"), 3);
        EXPECT_EQ(sounded("open c:\\pomorika\\box\\pi.wav alias wave0"), 1);
        EXPECT_EQ(sounds().back(), "close wave0");
      }
      // The answer 2's line reaches (600, 140), the answer 5's (498, 81).
      if (shared.MissCount == 0) return keys_for(2);
      if (shared.MissCount == 1) {
        EXPECT_TRUE(has_colour(598, 139, 3, 3, 11));
        return keys_for(5);
      }
      EXPECT_TRUE(has_colour(496, 80, 3, 3, 13));
      return keys_for(9);
    }
    return keys_for(numbers_in(3, 5, 12)[1] / 2);
  });
  EXPECT_EQ(tables[0], (std::vector<int>{2, 18}));
  EXPECT_EQ(tables[1], (std::vector<int>{3, 27}));
  EXPECT_TRUE(tables[2].empty());
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Hirei6, FixedAreaRectanglesAndTheInverseFormula) {
  // w = 5, h = 3 (A = 180): heights 36, 18, 12 and 9 for the widths 5, 10, 15 and 20.
  const auto orders = [] {
    return shared.Shuffle1[2] % 6 + 4 == 5 && shared.Shuffle2[2] % 7 + 2 == 3;
  };
  fix_orders(orders);
  std::vector<int> asked;
  run_set(21, [&](int, int r) {
    const int area = numbers_in(1, 1, 4)[0];
    const int wide = static_cast<int>(number_at(r, 6, 3));
    asked.push_back(area / wide);
    return keys_for(area / wide);
  });
  EXPECT_EQ(asked, (std::vector<int>{36, 18, 12, 9}));
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(pixel(428, 405), 3) << "the rectangles of the right answers, blue";

  fix_orders(orders);
  run_set(25, [&](int, int) {
    const int area = numbers_in(1, 14, 26).back();
    return keys_for(area / static_cast<int>(number_at(2, 5, 2)));  // 横が w q mの時
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(half_seen(3, 0, 19), "(1)   =180÷ 5 = 36");  // (1) y =180÷ 5 = 36
  EXPECT_TEXT(half_seen(9, 0, 19), "(4)   =180÷20 =  9");
  EXPECT_EQ(pixel(380 + 4 * 15, 400 - 4 * 12), 11) << "the cyan line through the points";
}

TEST_F(Hirei6, TheConstantOfADrawnCurve) {
  // w = 9, h = 8 (A = 144) at question 1: the table line of x = 7 shows 20.6.
  fix_orders([] { return shared.Shuffle1[2] % 6 + 4 == 9 && shared.Shuffle2[2] % 7 + 2 == 8; });
  run_set(29, [&](int, int) {
    if (header_question() == 1) {
      EXPECT_TEXT(half_seen(8, 3, 16), " 7 m     20.6 m");
    }
    return keys_for(std::lround(2 * number_at(3, 10, 7)));  // A = 2 x its value at x = 2
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(sounded("play wave0 from 6 to 8 notify wait"), 14 * 3);
}

TEST_F(Hirei6, TimeAndEsc) {
  run_set(1, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.RetryPrompt, 1);
  expect_slow_answers_time_out(
      1, [&](int c, int) { return keys_for(number_at(11, 9, 4) * ((c - 12) / 5 + 1)); });
}

}  // namespace
}  // namespace pk
