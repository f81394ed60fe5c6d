// MENSEKI5: each set's figures drawn as their records say and passed on the calculator, the
// method lines, the hints and the calculator's bad input, and the ends of a run.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/units/geometry/geometry_test.h"
#include "units/geometry/figure_records.h"

namespace pk {
namespace {

using geometry::figure_record;
using geometry::FigureRecord;
using geometry::record_asked;
using geometry::RecordPlace;

// The record question q asks, and its area by the shoelace formula over its vertices.
FigureRecord asked(int q) {
  const RecordPlace p = record_asked(shared.Selection, q);
  return figure_record(p.group, p.k);
}
double area_of(const FigureRecord& r) {
  double twice = 0;
  for (size_t i = 0; i < r.vertices.size(); ++i) {
    const auto& a = r.vertices[i];
    const auto& b = r.vertices[(i + 1) % r.vertices.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

// The figure's outline on the screen against its record's vertices, in pixels.
bool drawn_as_recorded(const FigureRecord& r) {
  int x0 = 99, y0 = 99, x1 = -1, y1 = -1;
  for (const auto& v : r.vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  const Extent e = extent_of(11, 0, 100, 640, 380);
  return e.found && e.x0 == 40 * x0 + 40 && e.x1 == 40 * x1 + 40 && e.y0 == 40 * y0 + 140 &&
         e.y1 == 40 * y1 + 140;
}

class Menseki5 : public CalculatorUnitTest {
 protected:
  void SetUp() override {
    CalculatorUnitTest::SetUp();
    prepare("MENSEKI5");
  }
};

TEST_F(Menseki5, PrepareDescribesTheUnit) {
  expect_prepared("      図形の面積",
                  {"[1] 正方形,長方形 -----", "[2] 平行四辺形 --------", "[3] 三  角  形 --------",
                   "[4] 台      形 --------", "[5] ひ  し  形 --------", "[6] 求  め  方 --------",
                   "[7] 練  習 (1) --------", "[8] 練  習 (2) --------"},
                  "図形の面積");
}

TEST_F(Menseki5, EverySetDrawsItsRecordsAndPassesWithTheirAreas) {
  const SetCase cases[] = {{1, 5},  {2, 6},  {3, 5},  {8, 6},  {9, 3},  {12, 6}, {13, 3}, {16, 6},
                           {17, 3}, {20, 6}, {21, 1}, {24, 2}, {26, 3}, {27, 4}, {30, 3}, {32, 5}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<double> areas;
    std::set<std::pair<int, int>> records;
    expect_calculator_pass(c.selection, c.fields, [&](int, int) {
      const int q = header_question();
      const FigureRecord r = asked(q);
      EXPECT_TRUE(drawn_as_recorded(r)) << q;
      const RecordPlace p = record_asked(c.selection, q);
      records.insert({p.group, p.k});
      areas.push_back(area_of(r));
      return typed_keys(digits(areas.back()));
    });
    EXPECT_EQ(static_cast<int>(records.size()), c.fields);  // no record twice in a set
    if (c.selection == 1) {
      EXPECT_EQ(areas, (std::vector<double>{1, 4, 9, 16, 25}));
    }
    if (c.selection == 9) {
      EXPECT_EQ(areas, (std::vector<double>{6, 8, 5}));
    }
    // After the last question the top-left quarter of the window is black.
    EXPECT_TRUE(all_colour(0, 0, 320, 240, 0));
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Menseki5, TheFirstSquareAndAHalfAreaWorkedOutOnTheCalculator) {
  std::vector<int> square;
  run_calculator_set(10, [&](int, int) {
    const int q = header_question();
    if (q == 1) {
      shared.Shuffle1[2] = 4;  // question 2: triangle 4 of group 5, area 7.5
      return typed_keys(digits(area_of(asked(1))));
    }
    return q == 2 ? std::string("5*3/2<Enter>") : typed_keys(digits(area_of(asked(q))));
  });
  EXPECT_EQ(answers, 4);
  EXPECT_TEXT(shared.RunResult, "合");
  // Set 1's first figure is the square of 1 c㎡ from (240, 260) to (280, 300), with no lines.
  run_calculator_set(1, [&](int, int) {
    if (header_question() == 1) {
      square = {pixel(240, 260), pixel(280, 300), pixel(260, 280), pixel(239, 260)};
      shot("menseki5_square");
    }
    return typed_keys(digits(area_of(asked(header_question()))));
  });
  EXPECT_EQ(square, (std::vector<int>{11, 11, 2, 0}));
}

TEST_F(Menseki5, MethodLinesComeAfterTheFirstAnswerRightOrWrong) {
  // Set 5, question 1: the parallelogram (4,3) (3,4) (5,4) (6,3), its path down from (4,3).
  std::vector<int> path_pixel;
  run_calculator_set(5, [&](int, int) {
    if (header_question() != 1) return typed_keys(digits(area_of(asked(header_question()))));
    path_pixel.push_back(pixel(200, 280));
    if (shared.MissCount == 0) return std::string("9<Enter>");
    if (shared.MissCount == 1) shot("menseki5_method_lines");
    return std::string("2<Enter>");
  });
  EXPECT_EQ(path_pixel, (std::vector<int>{2, 15}));  // navy before the answer, white after
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Menseki5, HintsAndTheCalculatorsBadInput) {
  std::vector<std::pair<std::string, int>> hints;
  std::vector<std::string> refusal_cells;
  run_calculator_set(21, [&](int, int) {
    const int m = static_cast<int>(shared.MissCount);
    if (m > 0) hints.push_back({seen(0, 30), colour_at(30, 0)});
    if (m == 0) return std::string("5-9<Enter>");  // negative: 小さい
    // A division by 0 is refused on the calculator's own line and not carried out; the refusal
    // goes with the hint place at the next accepted answer.
    if (m == 1) return std::string("99999999*9/0+1<Enter>");
    refusal_cells.push_back(seen(0, 28, 2));
    return typed_keys(digits(area_of(asked(1))));
  });
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_TEXT(hints[0].first, "小さい");
  EXPECT_EQ(hints[0].second, 6);
  EXPECT_TEXT(hints[1].first, "大きい");
  EXPECT_EQ(hints[1].second, 2);
  EXPECT_EQ(refusal_cells, (std::vector<std::string>{""}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Menseki5, TheThirdMissIsWordedAsTheUnitBeforeLeftRetryPrompt) {
  for (const float prompt : {0.0f, 1.0f}) {
    shared.RetryPrompt = prompt;
    std::string given_up;
    run_calculator_set(
        1, [](int, int) { return std::string("99<Enter>"); }, {},
        [&] {
          if (given_up.empty() && shared.RunResult == "不") given_up = seen(0, 30);
        });
    EXPECT_TEXT(given_up, prompt == 0 ? "答は 1" : " まちがい");
    EXPECT_EQ(shared.RetryPrompt, prompt);
    EXPECT_EQ(answers, 3);
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
  }
}

TEST_F(Menseki5, TimeAndEsc) {
  run_calculator_set(1,
                     [&](int, int) {
                       if (header_question() == 1)
                         type_at_second(11, typed_keys(digits(area_of(asked(1)))));
                       return std::string();
                     },
                     {.time_limit = 10});
  EXPECT_EQ(answers, 1);
  expect_time_up();
  run_calculator_set(2, [](int, int) { return std::string("12<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
