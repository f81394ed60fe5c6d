// MENSEKI4: every row played to a pass by a pupil who measures the figures and reads the texts,
// the edge cases of its lists, the exact comparison of the largest answers, and its screens.
#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/geometry/geometry_test.h"

namespace pk {
namespace {

// The size of an area unit in ㎡.
double square_metres(const std::string& unit) {
  static const std::map<std::string, double> kSizes = {
      {"c㎡", 1e-4}, {"㎡", 1}, {"a", 100}, {"ha", 10000}, {"k㎡", 1e6}};
  return kSizes.at(unit);
}

// The right answer of the open field, as a pupil finds it on the screen.
double answer(int column, int row) {
  EXPECT_EQ(row, 2);
  if (column == 27) {
    // Rows 1 to 3: the figure's cyan outline measured in grid squares.
    const Extent e = extent_of(11, 40, 140, 560, 300);
    const double w = std::round(e.width() / 40.0), h = std::round(e.height() / 40.0);
    return seen(2, 5, 6) == "三角形" ? w * h / 2 : w * h;
  }
  if (column == 33 && seen(2, 4, 3) == "c㎡") {
    // Row 4: "##c㎡の四角形,よこが##cm,たては".
    return number_at(2, 2, 2) / number_at(2, 22, 2);
  }
  if (column == 33 || column == 28) {
    // The first question: the unit square's side, then its area, in the smaller unit.
    const std::string larger = trim_text(seen(2, 3, 3));
    const double side = std::sqrt(square_metres(larger));
    return column == 33 ? (larger == "㎡" ? side * 100 : side)
                        : (larger == "㎡" ? 10000 : side * side);
  }
  // Later questions: "    n U は何 ..." converted into the unit asked.
  const double n = number_at(2, 6, 2);
  const std::string larger = trim_text(seen(2, 8, 3));
  const std::string asked = seen(2, 11, 14);
  const std::string unit = asked.find("c㎡") != std::string::npos  ? "c㎡"
                           : asked.find("ha") != std::string::npos ? "ha"
                           : asked.find(" a") != std::string::npos ? "a"
                                                                   : "㎡";
  return std::round(n * square_metres(larger) / square_metres(unit));
}

Pupil right() {
  return [](int c, int r) { return keys_for(answer(c, r)); };
}

class Menseki4 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("MENSEKI4");
  }
};

TEST_F(Menseki4, PrepareDescribesTheUnit) {
  expect_prepared("   面  積 (4年生)",
                  {"[1] 正方形の面積 -------", "[2] 長方形の面積 -------",
                   "[3] 三角形の面積 -------", "[4] 面積  →  辺 -------", "[5] ㎡  →  c㎡  -------",
                   "[6] ａ　→  ㎡   -------", "[7] ha → ａ → ㎡ -----", "[8] k㎡→ha→ａ→C㎡ ---"},
                  "面  積 (4年生)");
}

TEST_F(Menseki4, EveryRowPassesWhenEveryAnswerIsRight) {
  // Rows 5 to 8: the first question has two steps, the later ones one, two or three.
  const SetCase cases[] = {{1, 2},  {4, 5},  {5, 2},  {8, 5},  {9, 2},  {12, 5}, {13, 4}, {16, 6},
                           {17, 4}, {20, 7}, {21, 4}, {25, 6}, {28, 8}, {29, 5}, {32, 11}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Menseki4, FiguresStandOnTheCentimetreGrid) {
  // Set 3 asks four squares; questions 2 and 3 are given sides 7 and 1 (the orders are read at
  // each question head).
  std::vector<std::vector<int>> checks;
  run_set(3, [&](int c, int r) {
    const int q = header_question();
    if (q == 1) {
      set_orders(2, 6, 1, 1);  // side (6 MOD 7) + 1 = 7
      set_orders(3, 7, 1, 1);  // side 1
    }
    if (q == 2) {
      checks.push_back(
          {pixel(160, 150), pixel(440, 430), pixel(300, 290), pixel(159, 150), pixel(441, 430)});
      shot("menseki4_square7");
    }
    if (q == 3) {
      checks.push_back(
          {pixel(280, 270), pixel(320, 310), pixel(300, 290), pixel(279, 270), pixel(321, 310)});
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  ASSERT_EQ(checks.size(), 2u);
  for (const auto& k : checks) {
    EXPECT_EQ(k[0], 11);  // the outline's corners
    EXPECT_EQ(k[1], 11);
    EXPECT_EQ(k[2], 3);   // filled blue
    EXPECT_NE(k[3], 11);  // nothing of it outside
    EXPECT_NE(k[4], 11);
  }
  // The grid: dotted silver lines from (80, 150), solid ticks above them.
  EXPECT_EQ(pixel(80, 150), 14);
  EXPECT_TRUE(all_colour(120, 138, 1, 5, 14));
  EXPECT_EQ(pixel(120, 137), 0);
  EXPECT_EQ(pixel(520, 430), 14);
}

TEST_F(Menseki4, RectanglesAreNeverSquaresAndTrianglesTurnByTheirCorner) {
  Extent rectangle;
  run_set(5, [&](int c, int r) {
    if (header_question() == 1) set_orders(2, 3, 1, 3);  // h = 4, w = 4: widened to 5
    if (header_question() == 2) rectangle = extent_of(11, 40, 140, 560, 300);
    return keys_for(answer(c, r));
  });
  EXPECT_EQ(rectangle.width(), 200);
  EXPECT_EQ(rectangle.height(), 160);
  EXPECT_EQ(rectangle.y0, 40 * 1 + 190);  // one grid row lower than a square's

  // c = (Shuffle2 MOD 4) + 1 = 2: the right angle at the bottom right.
  std::vector<int> corners;
  run_set(9, [&](int c, int r) {
    if (header_question() == 1) set_orders(2, 4, 1, 4);  // h = 5, base 10
    if (header_question() == 2) {
      const Extent e = extent_of(11, 40, 140, 560, 300);
      corners = {pixel(e.x1 - 3, e.y1 - 3), pixel(e.x0 + 3, e.y0 + 3), pixel(e.x1 - 3, e.y0 + 3)};
    }
    return keys_for(answer(c, r));
  });
  EXPECT_EQ(corners, (std::vector<int>{3, 0, 3}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Menseki4, TheTypedSideIsDrawnAndTheGridComesAtTheSecondMiss) {
  // Set 14 (level 2) asks the height: the typed value sets the rectangle's height; two wrong
  // heights, then the right one.
  Extent figure;
  std::vector<int> after_miss;  // per miss: the try's edge in its colour, and a tick of the grid
  run_set(14, [&](int c, int r) {
    if (header_question() != 1) return keys_for(answer(c, r));
    const int m = static_cast<int>(shared.MissCount);
    if (m == 0) figure = extent_of(11, 40, 140, 560, 300);
    if (m > 0) {
      const int edge_y = figure.y0 + static_cast<int>(40 * (answer(c, r) + m));
      after_miss.push_back(has_colour(figure.x0, edge_y, figure.width(), 1, m == 1 ? 11 : 13));
      after_miss.push_back(pixel(120, 140));
    }
    return keys_for(answer(c, r) + (m < 2 ? m + 1 : 0));
  });
  EXPECT_EQ(after_miss, (std::vector<int>{1, 0, 1, 14}));  // the grid after the second miss only
  EXPECT_TEXT(shared.RunResult, "合");

  // Set 15 (level 3) asks the width: a wrong width is a rectangle that many squares wide.
  bool widened = false;
  run_set(15, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) {
      figure = extent_of(11, 40, 140, 560, 300);
      return keys_for(answer(c, r) + 1);
    }
    if (header_question() == 1 && shared.MissCount == 1) {
      const int right_edge = figure.x0 + static_cast<int>(40 * (answer(c, r) + 1));
      widened = has_colour(right_edge, figure.y0, 1, figure.height(), 11);
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TRUE(widened);
}

TEST_F(Menseki4, MissesHintBySizeAndTheThirdShowsTheAnswerWithItsUnit) {
  shared.RetryPrompt = 1;  // the unit sets 0 before X0LMT
  std::vector<std::pair<std::string, int>> hints;
  std::string given_up;
  run_set(1,
          [&](int c, int r) {
            if (c < 0) {  // a pause: what X0LMT showed stands until the question's end blanks it
              const std::string shown = seen(0, 24);  // from 30, or from 24 when it is long
              const size_t at = shown.find("答は");
              if (given_up.empty() && at != std::string::npos) given_up = shown.substr(at);
              return std::string();
            }
            const double a = answer(c, r);
            if (shared.MissCount > 0) hints.push_back({seen(0, 30), colour_at(30, 0)});
            return keys_for(shared.MissCount == 1 ? a - 1 : a + 1);
          },
          {.every_wait = true});
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_TEXT(hints[0].first, "大きい");
  EXPECT_EQ(hints[0].second, 6);
  EXPECT_TEXT(hints[1].first, "小さい");
  EXPECT_EQ(hints[1].second, 2);
  EXPECT_EQ(given_up.rfind("答は ", 0), 0u);
  EXPECT_NE(given_up.find("c㎡"), std::string::npos) << cp932_to_utf8(given_up);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(shared.RetryPrompt, 0);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Menseki4, NumbersAreComparedAsNumbersAndAnOverlongEntryStartsAgain) {
  // Set 16 asks six sides: "05" and "5." are 5, and a third digit in a two-digit field clears it
  // so that the pupil types the answer afresh.
  int i = 0;
  run_set(16, [&](int c, int r) {
    const std::string a = digits(answer(c, r));
    const std::string forms[3] = {"0" + a, a + ".", "999" + a};
    const std::string keys = a.size() == 1 ? forms[i++ % 3] : forms[2];
    return keys + "<Enter>";
  });
  EXPECT_EQ(fields, 6);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_GE(i, 2) << "too few one-digit answers to try the forms";
}

TEST_F(Menseki4, AreaUnitStepsAndTheirTexts) {
  // Set 17: the side 100, the area 10000, then n ㎡ in c㎡ for n = Shuffle1 x Shuffle3.
  std::vector<double> answers;
  std::string second_step;
  run_set(17, [&](int c, int r) {
    answers.push_back(answer(c, r));
    if (c == 28) second_step = seen(2, 2, 25);
    if (header_question() == 1 && c == 28) set_orders(2, 1, 1, 1);  // n = 1
    if (header_question() == 2) {
      EXPECT_TEXT(seen(2, 2, 9), "     1㎡");  // n right-aligned in two places
    }
    return keys_for(answers.back());
  });
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], 100);
  EXPECT_EQ(answers[1], 10000);
  EXPECT_EQ(answers[2], 10000);
  EXPECT_TEXT(second_step, "1㎡ の正方形の面積は何c㎡");  // step 1's text blanked first
  EXPECT_TEXT(shared.RunResult, "合");
  // The picture of set 21 (row 6) is labelled "1㎡" and "ａ" only.
  run_set(21, right());
  EXPECT_TEXT(seen(12), " 1㎡   ａ");
  EXPECT_EQ(colour_at(1, 12), 7);
}

TEST_F(Menseki4, MissesAddUpOverTheStepsOfAQuestion) {
  // One miss in step 1 and two in step 2: the third miss gives the question up.
  run_set(17, [&](int c, int r) {
    const bool wrong = (c == 33 && shared.MissCount == 0) || c == 28;
    return keys_for(answer(c, r) + (wrong ? 1 : 0));
  });
  EXPECT_EQ(fields, 4);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  // At 1000000 and more the answer shows in exponent form, from column 24.
  std::string given_up;
  run_set(29,
          [&](int c, int r) {
            if (c < 0) {
              if (given_up.empty() && seen(0, 24, 4) == "答は") given_up = seen(0, 24);
              return std::string();
            }
            return c == 28 ? std::string("1<Enter>") : keys_for(answer(c, r));
          },
          {.every_wait = true});
  EXPECT_TEXT(given_up, "答は 1E+06㎡");
  EXPECT_TEXT(shared.RunResult, "不");
  // A seven-byte answer does not fit from 30 either: the side of 1 k㎡, given up at once.
  bool shown = false;
  run_set(29,
          [&](int c, int) {
            if (c < 0) {
              if (!shown && seen(0, 24, 4) == "答は") {
                shown = true;
                EXPECT_TRUE(reads_only(24, 0, "答は 1000ｍ"));
              }
              return std::string();
            }
            return std::string("1<Enter>");
          },
          {.every_wait = true});
  EXPECT_TRUE(shown);
}

TEST_F(Menseki4, TheLargestAnswersAreComparedExactly) {
  // Row 8 with n = 81: 81000000 ㎡ is right only with every digit right.
  std::vector<std::string> hints;
  run_set(29, [&](int c, int r) {
    const int q = header_question();
    if (q == 1) {
      set_orders(2, 9, 1, 9);
      return keys_for(answer(c, r));
    }
    if (answer(c, r) != 81000000) return keys_for(answer(c, r));
    if (shared.MissCount == 1) hints.push_back(seen(0, 30));
    if (shared.MissCount == 2) hints.push_back(seen(0, 30));
    if (shared.MissCount == 0) return std::string("80999999<Enter>");
    if (shared.MissCount == 1) return std::string("81000003<Enter>");
    return std::string("81000000<Enter>");
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"小さい", "大きい"}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Menseki4, TimeAndEsc) {
  // The time limit is tested at the question head: question 1 ends, question 2 does not start.
  run_set(2,
          [&](int c, int r) {
            if (header_question() == 1) type_at_second(11, keys_for(answer(c, r)));
            return std::string();
          },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  expect_time_up();
  // Esc in a second step ends the run at once, the result unchanged.
  run_set(25, [](int c, int r) { return c == 28 ? std::string("<Esc>") : keys_for(answer(c, r)); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(fields, 2);
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
