// RITTAI6: every row played to a pass by a pupil who reads the solid's measurements, the
// comparisons of its lists at both sides of each boundary, the figures and the bar, and a
// question given up, which breaks the run off.
#include <cmath>
#include <string>
#include <vector>

#include "tests/units/geometry/geometry_test.h"

namespace pk {
namespace {

// The answer step a surface area is at: the headings shown so far.
int surface_step(int column, int first_row, int spacing) {
  if (seen(first_row + 2 * spacing, column, 8) == "表面積は") return 3;
  if (seen(first_row + spacing, column, 8) == "側面積は") return 2;
  return 1;
}

// The right answer of the step the calculator waits for, read off the screen (hundredths where
// the row compares in hundredths).
double answer() {
  const int sel = shared.Selection;
  const int row = (sel - 1) / 4 + 1;
  const int level = (sel - 1) % 4 + 1;
  switch (row) {
    case 1: {
      const double h = number_at(1, 8, 4), a = number_at(11, 4, 4), b = number_at(9, 19, 3);
      const bool triangular = level >= 3;
      const double base = triangular ? a * b / 2 : a * b;
      const double side = triangular ? (a + b + number_at(3, 8, 4)) * h : 2 * (a + b) * h;
      const int step = surface_step(22, 1, 2);
      return step == 1 ? base : step == 2 ? side : 2 * base + side;
    }
    case 2:
    case 4: {
      const double r = row == 2 ? number_at(1, 26, 3) : number_at(11, 18, 4);
      const double base = std::floor(r * r * 3.14 * 100);
      double side;
      if (row == 2) {
        side = std::floor(r * 2 * 3.14 * number_at(2, 26, 4) * 100);
      } else {
        const double l = number_at(1, 31, 4);
        side = std::floor(100 * l * l * 3.14 * r / l);
      }
      const int step = surface_step(21, 4, 2);
      const double total = row == 2 ? 2 * base + side : base + side;
      return (step == 1 ? base : step == 2 ? side : total) / 100;
    }
    case 3: {
      const double a = number_at(11, 4, 4), h = number_at(1, 13, 4);
      const int step = surface_step(22, 1, 2);
      return step == 1 ? a * a : step == 2 ? 2 * a * h : a * a + 2 * a * h;
    }
    case 5:
    case 6: {
      if (row == 6 && level >= 3) {
        const double r = number_at(1, 26, 3), h = number_at(2, 26, 4);
        return r * r * 3.14 * h;
      }
      const double h = number_at(1, 8, 4), a = number_at(11, 4, 4);
      const double b = row == 6 ? a : number_at(9, 19, 3);
      return row == 5 && level >= 3 ? a * b * h / 2 : a * b * h;
    }
    default: {
      const double h = number_at(1, 26, 4);
      const double v = row == 7 ? std::pow(number_at(11, 4, 4), 2) * h / 3
                                : std::pow(number_at(11, 18, 4), 2) * 3.14 * h / 3;
      return std::floor(v * 100) / 100;
    }
  }
}

// Question 2 of a set drawn from `orders` (set at question 1), `at_two` typed there in order, and
// the misses counted before each of them.
struct QuestionTwo {
  int selection;
  std::function<void()> orders;
  std::vector<std::string> at_two;
  std::vector<int> misses;
};

class Rittai6 : public CalculatorUnitTest {
 protected:
  void SetUp() override {
    CalculatorUnitTest::SetUp();
    prepare("RITTAI6");
  }
  static Pupil right() {
    return [](int, int) { return keys_for(answer()); };
  }
  // The answers a question met, in order, and the misses before each.
  std::vector<std::pair<std::string, int>> typed;
  // Plays the case: every answer as it expects, and the set passed.
  void expect_question_two(const QuestionTwo& c) {
    SCOPED_TRACE(c.selection);
    play_question_two(c.selection, c.orders, c.at_two);
    ASSERT_EQ(typed.size(), c.at_two.size());
    for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(typed[i].second, c.misses[i]) << i;
    EXPECT_TEXT(shared.RunResult, "合");
  }
  // Plays `selection` with question 2 drawn from `orders` (set at question 1), typing `at_two`
  // in order there (the pupil's right answers after them).
  void play_question_two(int selection, const std::function<void()>& orders,
                         const std::vector<std::string>& at_two) {
    typed.clear();
    size_t next = 0;
    run_calculator_set(selection, [&](int, int) {
      const int q = header_question();
      if (q == 1) orders();
      std::string keys = q == 2 && next < at_two.size() ? at_two[next++] : digits(answer());
      if (q == 2) typed.push_back({keys, static_cast<int>(shared.MissCount)});
      return keys + "<Enter>";
    });
  }
};

TEST_F(Rittai6, PrepareDescribesTheUnit) {
  expect_prepared(" 立体の表面積と体積",
                  {"[1] 角 柱 の 表面積 --", "[2] 円 柱 の 表面積 --", "[3] 四角すい 表面積 --",
                   "[4] 円すいの 表面積 --", "[5] 角 柱 の 体  積 --", "[6] 角柱,円柱の体積 --",
                   "[7] 四角すいの 体積 --", "[8] 円すいの 体  積 --"},
                  "立体の表面積と体積");
}

TEST_F(Rittai6, EveryRowPassesWhenEveryAnswerIsRight) {
  const std::pair<int, int> cases[] = {{1, 6},  {3, 6},  {4, 9},  {5, 6},  {8, 9},  {9, 6},
                                       {12, 9}, {13, 6}, {16, 9}, {17, 4}, {19, 4}, {21, 4},
                                       {24, 5}, {25, 3}, {28, 5}, {29, 4}, {32, 6}};
  for (const auto& [selection, count] : cases) {
    SCOPED_TRACE(selection);
    shared.RetryPrompt = 0;
    expect_calculator_pass(selection, count, right());
    EXPECT_EQ(shared.RetryPrompt, 1);  // set at every run, kept for the next unit
    EXPECT_EQ(window().text_colour, 7);
    EXPECT_EQ(window().fill_pattern, 0);
  }
}

TEST_F(Rittai6, PrismSurfaces) {
  // Set 1, question 2: a = 5, b = 4, h = 10 (base 20, lateral 180, total 220); 220 for the base
  // is a miss whose bar runs 2200 pixels, far out of the window.
  int bar_far = -1, box = -1;
  typed.clear();
  run_calculator_set(1, [&](int, int) {
    const int q = header_question();
    if (q == 1) {
      set_orders(3, 0, 2, 1);  // a and b from entry q + 1
      shared.Shuffle1[2] = 3;  // h from entry q
    }
    if (q == 2 && typed.empty()) {
      typed.push_back({"220", 0});
      return std::string("220<Enter>");
    }
    if (q == 2 && typed.size() == 1) {
      bar_far = pixel(600, 400);
      box = pixel(140, 408);
      shot("rittai6_prism_bar");
    }
    if (q == 2) typed.push_back({digits(answer()), static_cast<int>(shared.MissCount)});
    return keys_for(answer());
  });
  ASSERT_EQ(typed.size(), 4u);
  EXPECT_EQ(bar_far, 11);
  EXPECT_EQ(box, 3);
  EXPECT_EQ(typed[1].first, "20");
  EXPECT_EQ(typed[2].first, "180");
  EXPECT_EQ(typed[3].first, "220");
  EXPECT_TEXT(shared.RunResult, "合");
  // Set 3, question 2: the triangle (12, 5, 13) with h = 7: 30, 210, 270; its base runs 144
  // pixels left of A and 30 right and up.
  play_question_two(3,
                    [] {
                      shared.Shuffle2[2] = 6;
                      shared.Shuffle1[2] = 7;
                    },
                    {});
  std::vector<std::string> answers_two;
  for (const auto& t : typed) answers_two.push_back(t.first);
  EXPECT_EQ(answers_two, (std::vector<std::string>{"30", "210", "270"}));
  EXPECT_TEXT(shared.RunResult, "合");
  std::vector<int> corners;
  run_calculator_set(3, [&](int, int) {
    if (header_question() == 1) {
      shared.Shuffle2[2] = 6;
      shared.Shuffle1[2] = 7;
    }
    if (header_question() == 2 && corners.empty()) {
      corners = {pixel(220 - 144, 350), pixel(220 + 30, 350 - 30)};
      EXPECT_TEXT(seen(3, 4, 10), "一辺 13 cm");
    }
    return keys_for(answer());
  });
  EXPECT_EQ(corners, (std::vector<int>{14, 14}));
}

TEST_F(Rittai6, TheBaseIsHatchedInsideOnly) {
  std::vector<int> inside, outside;
  run_calculator_set(1, [&](int, int) {
    if (header_question() == 1 && inside.empty()) {
      const double a = number_at(11, 4, 4), b = number_at(9, 19, 3);
      const int cx = static_cast<int>(220 - 10 * a + 5 * b), cy = static_cast<int>(350 - 5 * b);
      for (int x = cx - 8; x < cx + 8; ++x) {
        if (pixel(x, cy) == 11) inside.push_back(((x - cy) % 8 + 8) % 8);
      }
      for (int x = static_cast<int>(220 - 20 * a) - 40; x < 220 - 20 * a - 8; ++x) {
        outside.push_back(pixel(x, 345));
      }
    }
    return keys_for(answer());
  });
  EXPECT_EQ(inside, (std::vector<int>{0, 0}));  // every 8 pixels, down from left to right
  for (int c : outside) EXPECT_NE(c, 11);
}

TEST_F(Rittai6, RoundSurfacesInHundredths) {
  const QuestionTwo cases[] = {
      // Cylinder r = 2, h = 3: 12.57 and 62.79 miss, 12.569, 37.68 and 62.8 are right.
      {5,
       [] { set_orders(2, 1, 8, 0); },
       {"12.57", "12.569", "37.68", "62.79", "62.8"},
       {0, 1, 1, 1, 2}},
      // Cylinder r = 9, h = 15.
      {5, [] { set_orders(2, 6, 7, 7); }, {"254.34", "847.8", "1356.48"}, {0, 0, 0}},
      // Cone r = 3 with an even entry: l = 6, 180°; with an odd one l = 12, 90°.
      {13, [] { set_orders(2, 1, 7, 2); }, {"28.26", "56.52", "84.78"}, {0, 0, 0}},
      {13, [] { set_orders(2, 1, 7, 1); }, {"28.26", "113.04", "141.3"}, {0, 0, 0}},
      // Square pyramid a = 5, h = 8: 105.0 is 105.
      {9, [] { set_orders(2, 1, 2, 1); }, {"25", "80", "105.0"}, {0, 0, 0}},
  };
  for (const QuestionTwo& c : cases) expect_question_two(c);
  // Level 3: a radius drawn as 5 is 8.
  std::string radius;
  run_calculator_set(7, [&](int, int) {
    if (header_question() == 1) shared.Shuffle2[2] = 3;
    if (header_question() == 2 && radius.empty()) radius = seen(1, 22, 9);
    return keys_for(answer());
  });
  EXPECT_TEXT(radius, "半径 8 cm");
}

TEST_F(Rittai6, VolumesInHundredthsAndThousandths) {
  const QuestionTwo cases[] = {
      // Rectangular prism 5 x 4 x 10 = 200, compared in thousandths.
      {17, [] { set_orders(2, 3, 2, 1); }, {"200.001", "200.0004"}, {0, 1}},
      // Triangular prism (5, 12, 13), h = 9: 270.
      {19, [] { set_orders(2, 2, 5, 1); }, {"270"}, {0}},
      // Rhombus prism a = 4, h = 8: 128.
      {21, [] { set_orders(2, 1, 1, 1); }, {"128"}, {0}},
      // Cylinder of radius 9 (5 at level 4), h = 10: 2543.4, to the nearest hundredth.
      {24, [] { set_orders(2, 3, 5, 1); }, {"2543.41", "2543.404"}, {0, 1}},
      // Square pyramid a = 4, h = 7: 37.333..., in hundredths.
      {26,
       [] {
         shared.Shuffle2[3] = 1;  // a from entry q + 1
         shared.Shuffle1[2] = 7;
       },
       {"37.34", "37.333"},
       {0, 1}},
  };
  for (const QuestionTwo& c : cases) expect_question_two(c);
}

TEST_F(Rittai6, ViewsFromAboveAndTheTallCone) {
  std::vector<int> views;
  run_calculator_set(19, [&](int, int) {  // the triangle (5, 12, 13): 80 wide, 192 high
    if (header_question() == 1) set_orders(2, 2, 5, 1);
    if (header_question() == 2 && views.empty()) {
      views = {pixel(540, 200), pixel(460, 382), pixel(545, 300)};
      EXPECT_TEXT(seen(12, 28, 10), "(真上から)");
    }
    return keys_for(answer());
  });
  EXPECT_EQ(views, (std::vector<int>{15, 15, 0}));
  views.clear();
  run_calculator_set(21, [&](int, int) {  // the rhombus of diagonals 128 and 64 pixels
    if (header_question() == 1) set_orders(2, 1, 1, 1);
    if (header_question() == 2 && views.empty()) {
      views = {pixel(348, 270), pixel(476, 270), pixel(412, 238), pixel(412, 302)};
      shot("rittai6_rhombus");
    }
    return keys_for(answer());
  });
  EXPECT_EQ(views, (std::vector<int>{15, 15, 15, 15}));
  // The cone r = 12, h = 48 (an odd entry): V = 7234.56, the apex at y 10.
  bool apex = false, above = true;
  play_question_two(32, [] { set_orders(2, 1, 6, 1); }, {"7234.56"});
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].second, 0);
  EXPECT_TEXT(shared.RunResult, "合");
  run_calculator_set(32, [&](int, int) {
    if (header_question() == 1) set_orders(2, 1, 6, 1);
    if (header_question() == 2) {
      apex = has_colour(117, 10, 7, 3, 15);
      above = has_colour(0, 0, 300, 10, 15);
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(apex);
  EXPECT_FALSE(above);
}

TEST_F(Rittai6, AThirdMissOverTheStepsBreaksTheRunOff) {
  // One miss at each step of a prism's surface.
  int last_step = 0;
  run_calculator_set(1, [&](int, int) {
    const int step = surface_step(22, 1, 2);
    const bool first_try = step != last_step;
    last_step = step;
    return first_try ? std::string("1<Enter>") : keys_for(answer());
  });
  EXPECT_EQ(answers, 5);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(questions.back(), 1);
  // The misses say "もう" "いちど" (RetryPrompt 1), and the last " まちがい ".
  EXPECT_TEXT(seen(0, 30), " まちがい");
}

TEST_F(Rittai6, TimeAndEsc) {
  run_calculator_set(17,
                     [&](int, int) {
                       if (header_question() == 1) type_at_second(11, keys_for(answer()));
                       return std::string();
                     },
                     {.time_limit = 10});
  EXPECT_EQ(answers, 1);
  expect_time_up();
  run_calculator_set(1, [](int, int) {
    return surface_step(22, 1, 2) == 2 ? std::string("<Esc>") : keys_for(answer());
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace pk
