// TAISEKI5: every row played to a pass by a pupil who reads the edges and the ranges off the
// screen, the conversions of its table, the exact comparison of the largest volumes, the range
// practice, the pictures, and a failed question that does not end the set.
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "tests/units/geometry/geometry_test.h"

namespace pk {
namespace {

// The pupil of TAISEKI5: keeps which step of a question it answers.
class Pupil5 {
 public:
  // The right answer of the step the calculator waits for, read off the screen.
  double answer() {
    const int q = header_question();
    if (q != q_) {
      q_ = q;
      step_ = 1;
    }
    const int sel = shared.Selection;
    const int row = (sel - 1) / 4 + 1;
    const bool first_levels = (sel - 1) % 4 < 2;
    if (row == 1) return std::pow(number_at(1, 8, 3), 3);
    if (row == 2) return number_at(2, 34, 3) * number_at(3, 34, 3) * number_at(4, 34, 3);
    if (row <= 5) {
      const double unit = row == 3 ? 10 : 1;  // row 3 prints the edges in cm, 10 to a unit
      const double abc =
          number_at(2, 33, 4) * number_at(3, 33, 4) * number_at(4, 33, 4) / (unit * unit * unit);
      const double factor = row == 5 ? 1000000 : 1000;
      const bool smaller_unit_first = (row == 3) == first_levels;
      return (step_ == 1) == smaller_unit_first ? factor * abc : abc;
    }
    // Rows 6 to 8: a height in the middle of the range (row 8: first a width of 4).
    const double low = number_at(1, 2, 4), high = number_at(1, row == 6 ? 14 : 13, 4);
    if (row == 8 && step_ == 1) return 4;
    const double a = number_at(2, 33, 3) / (row == 7 ? 10 : 1);
    const double b = row == 8 ? 4 : number_at(3, 33, 3) / (row == 7 ? 10 : 1);
    const double middle = std::round((low + high) / (2 * a * b) * 100) / 100;
    return row == 7 ? std::round(middle * 100) / 10 : middle;
  }
  // The pupil answered the step right: a second step may follow.
  void took(double typed, double right) {
    if (typed == right) step_ = 2;
  }
  Pupil right() {
    return [this](int, int) {
      const double a = answer();
      took(a, a);
      return keys_for(a);
    };
  }
  int step() const { return step_; }

 private:
  int q_ = 0;
  int step_ = 1;
};

class Taiseki5 : public CalculatorUnitTest {
 protected:
  void SetUp() override {
    CalculatorUnitTest::SetUp();
    prepare("TAISEKI5");
  }
  // The arrows of the range stand left of the base, x0 - 20b - 3: any lime there.
  static bool range_marks() { return has_colour(0, 40, 640, 400, 9); }
};

TEST_F(Taiseki5, PrepareDescribesTheUnit) {
  expect_prepared("     体積と容積",
                  {"[1] 立  方  体 --------", "[2] 直  方  体 --------", "[3] 立方ｾﾝﾁﾒｰﾄﾙとﾘｯﾄﾙ -",
                   "[4] 立方ﾒｰﾄﾙとﾘｯﾄﾙ ----", "[5] 立方ﾒｰﾄﾙと立方ｾﾝﾁ -", "[6] 練  習  (1) -------",
                   "[7] 練  習  (2) -------", "[8] 練  習  (3) -------"},
                  "体積と容積");
}

TEST_F(Taiseki5, EveryRowPassesWhenEveryAnswerIsRight) {
  std::deque<Pupil5> pupils;  // one for each set, kept while its set runs
  expect_calculator_passes({{1, 2},
                            {4, 5},
                            {5, 2},
                            {8, 5},
                            {9, 4},
                            {12, 8},
                            {13, 6},
                            {16, 12},
                            {17, 6},
                            {19, 10},
                            {21, 2},
                            {24, 5},
                            {25, 2},
                            {28, 5},
                            {29, 4},
                            {32, 8}},
                           [&] { return pupils.emplace_back().right(); });
}

TEST_F(Taiseki5, CubesAndCuboids) {
  // Set 1: sides 1 and 2.
  std::vector<double> asked;
  Pupil5 pupil;
  run_calculator_set(1, [&](int, int) {
    asked.push_back(pupil.answer());
    return keys_for(asked.back());
  });
  EXPECT_EQ(asked, (std::vector<double>{1, 8}));
  // A cuboid whose three entries are 1 gets the width q + 2.
  asked.clear();
  Pupil5 second;
  run_calculator_set(5, [&](int, int) {
    if (header_question() == 1) set_orders(3, 1, 1, 1);
    asked.push_back(second.answer());
    if (header_question() == 2) {
      EXPECT_EQ(number_at(3, 34, 3), 4);
      // The block cuboid of 1 x 4 x 1 from (240, 368): its front face, 80 wide and 20 high.
      EXPECT_EQ(pixel(160, 358), 15);
      EXPECT_EQ(pixel(200, 358), 0);  // a unit line
      EXPECT_EQ(pixel(210, 358), 3);
    }
    return keys_for(asked.back());
  });
  EXPECT_EQ(asked[1], 4);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Taiseki5, TheBlockCuboidAndTheGridCube) {
  // Set 9, question 2 with edges 2 (depth), 3 (width), 4 (height) from (210, 368), beside the
  // magnified cube of 80 pixels at (380, 368).
  std::vector<int> cuboid;
  int cube_lines = 0;
  Pupil5 pupil;
  run_calculator_set(9, [&](int, int) {
    if (header_question() == 1) set_orders(2, 4, 2, 3);
    if (header_question() == 2 && cuboid.empty()) {
      cuboid = {pixel(150, 330), pixel(210, 330), pixel(190, 330),
                pixel(170, 348), pixel(200, 358), pixel(230, 268)};
      for (int x = 301; x < 380; ++x) cube_lines += pixel(x, 330) == 0;
      shot("taiseki5_cuboid");
    }
    return keys_for(pupil.answer());
  });
  // The front face's left and right edges, a width line and a height line of the units (black),
  // the blue between them, and the top face's back corner.
  EXPECT_EQ(cuboid, (std::vector<int>{15, 15, 0, 0, 3, 15}));
  EXPECT_EQ(cube_lines, 9);
}

TEST_F(Taiseki5, ConversionsInTwoSteps) {
  struct Case {
    int selection;
    int q;  // the entry index the question reads its edges at
    int s1, s2, s3;
    std::vector<double> steps;
  };
  const Case cases[] = {
      {9, 2, 4, 2, 3, {24000, 24}},      // cm³ then litres
      {11, 2, 4, 2, 3, {24, 24000}},     // litres then cm³
      {13, 2, 5, 3, 1, {150, 150000}},   // width 10: m³ then litres
      {19, 3, 4, 2, 3, {24000000, 24}},  // cm³ then m³
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<double> asked;
    Pupil5 pupil;
    run_calculator_set(c.selection, [&](int, int) {
      if (header_question() == 1) set_orders(c.q, c.s1, c.s2, c.s3);
      const double a = pupil.answer();
      if (header_question() == 2) asked.push_back(a);
      pupil.took(a, a);
      return keys_for(a);
    });
    EXPECT_EQ(asked, c.steps);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Taiseki5, TheLitreSignStandsAfterEveryTypedVolume) {
  // Set 11 (litres, then cm³), question 2 of 2 x 4 x 3: the litre sign right after the six cells
  // of its gap stays as it was drawn, after a wrong try and after the right one.
  const auto litre_sign = [] {
    std::vector<int> px;
    for (int y = 33; y < 66; ++y)
      for (int x = 16 * 22; x < 16 * 24; ++x) px.push_back(pixel(x, y));
    return px;
  };
  std::vector<int> drawn;
  int looked = 0;
  Pupil5 pupil;
  run_calculator_set(11, [&](int, int) {
    if (header_question() == 1) set_orders(2, 3, 2, 4);
    const double a = pupil.answer();
    if (header_question() == 2) {
      if (drawn.empty()) {
        drawn = litre_sign();
        EXPECT_TRUE(has_colour(16 * 22, 33, 32, 33, 15));
        return std::string("25<Enter>");
      }
      ++looked;
      EXPECT_TRUE(litre_sign() == drawn);
      EXPECT_TEXT(half_seen(1, 16, 6), pupil.step() == 1 ? " 25" : " 24");
    }
    pupil.took(a, a);
    return keys_for(a);
  });
  EXPECT_EQ(looked, 2);
  EXPECT_TEXT(shared.RunResult, "合");
}

// A wrong try shows in the gap of its sentence and nowhere else, however long it is: the cells of
// its row outside the gap (the unit's sign after it, the screen's edge) keep their pixels after
// each try: six digits in litres (set 11, 360000 and then 360), and nine digits and fifteen
// places in every row and step.
TEST_F(Taiseki5, ATryStaysInTheGapOfItsSentence) {
  struct Case {
    int selection;
    int step;
    int row, column, cells;  // the gap
    std::vector<std::string> tries;
  };
  const std::vector<std::string> kLong = {"111111111<Enter>", "1/7<Enter>"};
  const Case cases[] = {
      {11, 1, 1, 16, 6, {"360000<Enter>", "360<Enter>"}},
      {1, 1, 1, 30, 10, kLong},  // the box of the cube's volume
      {5, 1, 1, 20, 10, kLong},
      {9, 1, 1, 16, 8, kLong},
      {9, 2, 1, 30, 5, kLong},
      {11, 1, 1, 16, 6, kLong},
      {11, 2, 1, 26, 9, kLong},
      {13, 1, 1, 16, 5, kLong},
      {13, 2, 1, 25, 8, kLong},
      {15, 1, 1, 16, 8, kLong},
      {15, 2, 1, 28, 5, kLong},
      {17, 1, 1, 16, 5, kLong},
      {17, 2, 1, 24, 12, kLong},
      {19, 1, 1, 16, 12, kLong},
      {19, 2, 1, 33, 5, kLong},
      {21, 1, 5, 32, 8, kLong},  // a height and "cm"
      {25, 1, 5, 30, 5, kLong},
      {29, 1, 4, 30, 5, kLong},  // the width
      {29, 2, 6, 30, 5, kLong},
  };
  // Right of the stacks of layers that rows 6 to 8 draw for a height.
  const auto outside = [](const Case& c) {
    std::vector<int> px;
    for (int y = 33 * c.row; y < 33 * c.row + 33; ++y)
      for (int x = c.row == 1 ? 0 : 16 * 26; x < kCanvasWidth; ++x)
        if (x < 16 * c.column || x >= 16 * (c.column + c.cells)) px.push_back(pixel(x, y));
    return px;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selection) + " step " + std::to_string(c.step) + " " +
                 c.tries[0]);
    std::vector<int> before;
    size_t tried = 0;
    Pupil5 pupil;
    run_calculator_set(c.selection, [&](int, int) {
      if (header_question() == 1 && tried == 0) {
        set_orders(1, 4, 2, 3);
        set_orders(2, 4, 2, 3);
      }
      const double a = pupil.answer();
      if (header_question() == 1 && pupil.step() == c.step) {
        if (tried == 0) before = outside(c);
        if (tried > 0 && tried <= c.tries.size()) {
          EXPECT_TRUE(outside(c) == before) << "after " << c.tries[tried - 1];
          EXPECT_EQ(shared.MissCount, static_cast<int>(tried));
        }
        if (tried < c.tries.size()) return c.tries[tried++];
        ++tried;
      }
      pupil.took(a, a);
      return keys_for(a);
    });
    EXPECT_EQ(tried, c.tries.size() + 1);
  }
}

TEST_F(Taiseki5, NineDigitVolumesAreComparedExactly) {
  // Set 19, question 2: edges 9, 9, 9 in m³ asked in cm³ first.
  std::vector<std::string> words;
  Pupil5 pupil;
  run_calculator_set(19, [&](int, int) {
    if (header_question() == 1) set_orders(3, 9, 9, 9);
    const double a = pupil.answer();
    if (header_question() == 2 && pupil.step() == 1) {
      if (shared.MissCount == 0) return std::string("729000001<Enter>");
      words.push_back(seen(0, 30));
    }
    if (header_question() == 2 && pupil.step() == 2) {
      EXPECT_TRUE(reads_only(16, 1, " 729000000"));
    }
    pupil.took(a, a);
    return keys_for(a);
  });
  EXPECT_EQ(words, (std::vector<std::string>{"大きい"}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Taiseki5, AFailedQuestionDoesNotEndTheSet) {
  for (const float prompt : {0.0f, 1.0f}) {
    shared.RetryPrompt = prompt;
    std::vector<std::pair<std::string, int>> hints;
    std::string given_up;
    Pupil5 pupil;
    run_calculator_set(
        4,
        [&](int, int) {
          const double a = pupil.answer();
          if (header_question() != 1) return keys_for(a);
          if (shared.MissCount > 0) hints.push_back({seen(0, 30), colour_at(30, 0)});
          return keys_for(shared.MissCount == 1 ? a - 1 : 99999);
        },
        {},
        [&] {
          if (given_up.empty() && shared.RunResult == "不") given_up = seen(0, 30);
        });
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_TEXT(hints[0].first, "大きい");
    EXPECT_EQ(hints[0].second, 6);
    EXPECT_TEXT(hints[1].first, "小さい");
    EXPECT_EQ(hints[1].second, 2);
    EXPECT_EQ(given_up.rfind(prompt == 0 ? "答は " : " まちがい", 0), 0u)
        << cp932_to_utf8(given_up);
    EXPECT_EQ(questions.back(), 5);  // questions 2 to 5 still asked, all right
    EXPECT_EQ(answers, 7);
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(shared.RetryPrompt, prompt);
  }
}

TEST_F(Taiseki5, MissesAddUpOverBothStepsAndTheAnswerIsTheSteps) {
  // Set 13 (m³ and litres), question 1: its second step missed three times shows that step's
  // answer; the set goes on to question 2.
  std::string given_up;
  double second = 0;
  Pupil5 pupil;
  run_calculator_set(
      13,
      [&](int, int) {
        const double a = pupil.answer();
        if (header_question() == 1 && pupil.step() == 2) {
          second = a;
          return std::string("1<Enter>");
        }
        pupil.took(a, a);
        return keys_for(a);
      },
      {},
      [&] {
        if (given_up.empty() && shared.RunResult == "不") given_up = seen(0, 24);
      });
  EXPECT_NE(given_up.find(digits(second)), std::string::npos) << cp932_to_utf8(given_up);
  EXPECT_EQ(questions.back(), 3);
  EXPECT_TEXT(shared.RunResult, "不");
  // Set 9: one miss in step 1 and two in step 2 give question 1 up; a retyped second step
  // stands alone in place of the first try.
  Pupil5 third;
  std::vector<std::string> echoes;
  run_calculator_set(
      9,
      [&](int, int) {
        const double a = third.answer();
        if (header_question() == 1 && third.step() == 1 && shared.MissCount == 0) {
          return std::string("1<Enter>");
        }
        if (header_question() == 1 && third.step() == 2) {
          if (shared.MissCount == 2) echoes.push_back(seen(1, 30, 8));
          return std::string(shared.MissCount == 1 ? "7<Enter>" : "8<Enter>");
        }
        third.took(a, a);
        return keys_for(a);
      },
      {},
      [&] {
        if (echoes.size() == 1 && shared.RunResult == "不") {
          echoes.push_back(seen(1, 30, 8));
          EXPECT_TRUE(reads_only(30, 1, " 8"));
        }
      });
  EXPECT_EQ(echoes, (std::vector<std::string>{" 7", " 8"}));
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Taiseki5, RangesOfHeights) {
  struct Case {
    int selection;
    std::vector<std::string> typed;  // question 2, in order; the last one right
    std::string range;               // row 1 as the pupil reads it
  };
  const Case cases[] = {
      {22, {"3", "5", "4"}, "    19 cm から  28 cm の直方体"},  // heights 19/6 to 28/6 cm
      {26, {"30", "40"}, "    19   から  28   の直方体"},       // the same in litres, heights in cm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    size_t next = 0;
    std::string range;
    std::vector<std::string> words;
    Pupil5 pupil;
    run_calculator_set(c.selection, [&](int, int) {
      const int q = header_question();
      if (q == 1) set_orders(3, 4, 2, 3);  // question 2: a = 2, b = 3, c = 4
      if (q != 2) return keys_for(pupil.answer());
      range = seen(1);
      if (static_cast<int>(words.size()) < shared.MissCount) words.push_back(seen(0, 30));
      return c.typed[next++] + "<Enter>";
    });
    EXPECT_EQ(next, c.typed.size());
    EXPECT_TEXT(range, c.range);
    for (const std::string& w : words) EXPECT_TEXT(w, "もういちど");
    EXPECT_TEXT(shared.RunResult, "合");
  }
  // Edges 1, 1, 1: the range 0 to 1, any height above 0 up to 1 right.
  std::vector<int> questions_right;
  run_calculator_set(23, [&](int, int) {
    const int q = header_question();
    if (q == 1) {
      set_orders(3, 1, 1, 1);
      set_orders(4, 1, 1, 1);
      return keys_for(Pupil5().answer());
    }
    if (q == 2) return std::string(shared.MissCount == 0 ? "1.5<Enter>" : "1<Enter>");
    if (q == 3) return std::string("0.5<Enter>");
    return keys_for(Pupil5().answer());
  });
  EXPECT_EQ(answers, 5);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Taiseki5, TheWidthComesFirstInRowEight) {
  // A width outside 1 to 12 is a miss with "もう" "いちど"; the heights then follow from the
  // accepted width: 13 then 12 in question 1, 0.5 then 1 in question 2, 4 in question 3.
  std::vector<std::string> words;
  std::vector<double> widths;
  run_calculator_set(30, [&](int, int) {
    const int q = header_question();
    if (seen(5, 29, 6) != "高さは") {
      if (shared.MissCount > 0) words.push_back(seen(0, 30));
      const char* const tries[3][2] = {{"13", "12"}, {"0.5", "1"}, {"4", "4"}};
      const std::string w = tries[q - 1][shared.MissCount == 0 ? 0 : 1];
      if (w != "13" && w != "0.5") widths.push_back(to_number(w));
      return w + "<Enter>";
    }
    const double low = number_at(1, 2, 4), high = number_at(1, 13, 4), a = number_at(2, 33, 3);
    return keys_for(std::round((low + high) / (2 * a * widths.back()) * 1000) / 1000);
  });
  EXPECT_EQ(widths, (std::vector<double>{12, 1, 4}));
  ASSERT_EQ(words.size(), 2u);
  for (const std::string& w : words) EXPECT_TEXT(w, "もういちど");
  EXPECT_EQ(answers, 8);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Taiseki5, StacksAndRangeMarks) {
  // Set 24 (level 4), question 2 with depth 1: a huge height stops its stack with the layer at
  // y 48, whose outline reaches 10 pixels higher; the marks come only after a right height.
  std::vector<bool> seen_then;
  Pupil5 pupil;
  run_calculator_set(
      24,
      [&](int, int) {
        const int q = header_question();
        if (q == 1) set_orders(3, 4, 1, 3);
        if (q == 2 && shared.MissCount == 0) {
          seen_then.push_back(range_marks());
          return std::string("999<Enter>");
        }
        if (q == 2 && shared.MissCount == 1) {
          seen_then.push_back(has_colour(0, 33, 640, 5, 11));  // below the header's cyan
          seen_then.push_back(has_colour(0, 38, 640, 11, 11));
          seen_then.push_back(range_marks());
        }
        return keys_for(pupil.answer());
      },
      {},
      [&] {
        if (header_question() == 2 && seen_then.size() == 4) seen_then.push_back(range_marks());
      });
  EXPECT_EQ(seen_then, (std::vector<bool>{false, false, true, false, true}));
  // Level 1 shows them with the question.
  bool shown = false;
  run_calculator_set(21, [&](int, int) {
    if (header_question() == 1 && shared.MissCount == 0) shown = range_marks();
    return keys_for(Pupil5().answer());
  });
  EXPECT_TRUE(shown);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Taiseki5, TimeAndEsc) {
  Pupil5 pupil;
  run_calculator_set(1,
                     [&](int, int) {
                       if (header_question() == 1) type_at_second(11, keys_for(pupil.answer()));
                       return std::string();
                     },
                     {.time_limit = 10});
  EXPECT_EQ(answers, 1);
  expect_time_up();
  // Esc at the second step.
  Pupil5 second;
  run_calculator_set(9, [&](int, int) {
    const double a = second.answer();
    if (second.step() == 2) return std::string("<Esc>");
    second.took(a, a);
    return keys_for(a);
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
