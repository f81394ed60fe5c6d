// GEN12 "ひきざん(2)": every row played to a pass by a pupil who reads each step off the screen,
// row 1 by level, misses counted over a question's steps, the marks of the steps, the race with
// its step car and its failed questions asked again, and the challenge.
#include <algorithm>
#include <map>
#include <string>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

const std::string kCounts = " 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 4 5 6 7 4 5 6 7 4 5 6 7 6 7 8 9";

class Gen12 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("GEN12");
    shared.BestScore = 0;
  }

  // The minuend and the subtrahend of a method question: "m  -  s" at (10, 1).
  static std::pair<int, int> question() {
    const std::vector<int> v = numbers_in(1, 10, 10);
    return {v.at(0), v.at(1)};
  }
  // The right answer of the field at (column, row), worked out from what the screen shows.
  static int right_answer(int column, int row) {
    if (column == 25 && row == 2) return static_cast<int>(number_at(2, 10, 3)) - 10;  // row 1
    if (column == 26 && row == 2) return 10 - numbers_in(2, 10, 10).at(1);            // 10 - s
    const auto [m, s] = question();
    const std::map<std::pair<int, int>, int> steps = {
        {{14, 3}, m - 10},       {{20, 4}, 10 - s},       {{32, 5}, m - s},  // take from ten
        {{12, 3}, m - 10},       {{22, 3}, s - (m - 10)}, {{22, 5}, m - s},  // subtract twice
        {{21, 3}, s - (m - 10)},                                             // the split
    };
    return steps.at({column, row});
  }
  // A challenge entry "a+b  b=" left of its field.
  static std::string challenge_keys(int column, int row) {
    const std::vector<int> v = list_question(column, row, 8);
    return keys_for(v.at(0) - v.at(1));
  }
};

TEST_F(Gen12, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    ひきざん (2)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] 10  と  □   -------");
  EXPECT_TEXT(shared.MenuLines[4], "[4] 8 は 3 と 5  -------");
  EXPECT_TEXT(shared.MenuLines[6], "[6] い ろ い ろ  -------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "ひきざん (2)");
}

TEST_F(Gen12, EveryRowPlaysToAPass) {
  const SetCase cases[] = {{1, 5}, {6, 6}, {9, 12}, {14, 7}, {18, 15}, {28, 21}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, [](int column, int row) { return keys_for(right_answer(column, row)); });
    EXPECT_EQ(header_question(), table_cell(kCounts, c.selection));
  }
  // Row 6 mixes the methods (three steps) and ten minus a digit (one).
  run_set(24, [](int column, int row) { return keys_for(right_answer(column, row)); });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_GE(fields, 7);
  EXPECT_LE(fields, 21);
}

// Row 1 asks 14 to 18 at level 1 and 11 to 18 at level 4 (never 19): the ones from Shuffle1.
TEST_F(Gen12, RowOneByLevel) {
  for (int level : {1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    const int smallest = 5 - level, spread = 4 + level;
    expect_pass({level, table_cell(kCounts, level)}, [&](int column, int row) {
      const int a = right_answer(column, row);
      EXPECT_EQ(a, shared.Shuffle1[header_question()] % spread + smallest);
      EXPECT_GE(a, smallest);
      EXPECT_LE(a, 8);
      return keys_for(a);
    });
  }
}

TEST_F(Gen12, MissesAddUpOverTheStepsOfAQuestion) {
  // Two misses in step 1 and one in step 2 give the question up, and the set fails there.
  run_set(9, [&](int column, int row) -> std::string {
    if (column == 14 && shared.MissCount < 2) return "0<Enter>";
    if (column == 14) return keys_for(right_answer(column, row));
    return keys_for(right_answer(column, row) + 1);
  });
  EXPECT_EQ(fields, 4);
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(header_question(), 1);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Gen12, EscInAStepEndsTheRun) {
  run_set(17, [](int column, int row) {
    return column == 12 ? keys_for(right_answer(column, row)) : std::string("<Esc>");
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(fields, 2);
}

// After the last step of either method " = " and the difference stand after the question; a
// typed 0 draws nothing and is too small.
TEST_F(Gen12, TheMethodsEndWithTheDifference) {
  for (int sel : {9, 17, 13}) {
    SCOPED_TRACE(sel);
    std::pair<int, int> ms;
    int call = 0;
    run_set(sel, [&](int column, int row) -> std::string {
      ms = question();
      if (++call == 1) return "0<Enter>";
      if (call == 2) {
        EXPECT_TEXT(seen(0, 30), "小さい");
        for (int r = 7; r <= 10; ++r) EXPECT_EQ(count_in_row(r, "↓") + count_in_row(r, "↑"), 0);
      }
      return keys_for(right_answer(column, row));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    const int d = ms.first - ms.second;
    EXPECT_TEXT(half_seen(1, 20, 6), sel == 13 ? "" : " =  " + std::to_string(d));
    if (sel == 9) shot("gen12_take_from_ten_done");
    if (sel == 17) shot("gen12_subtract_twice_done");
  }
}

TEST_F(Gen12, StepMarksCountTheTypedNumber) {
  // Take from ten: step 1 arrows over the stars beyond ten, step 3 dots under the subtrahend's
  // stars.
  bool checked = false;
  std::map<int, int> tries;  // by the field's column
  run_set(9, [&](int column, int row) -> std::string {
    const int right = right_answer(column, row);
    const int attempt = ++tries[column];
    if (column == 20) return keys_for(right);
    // One-character fields: one too many in step 1, one too few in step 3.
    if (attempt == 1) return keys_for(column == 14 ? right + 1 : right - 1);
    if (column == 14) {
      EXPECT_EQ(count_in_row(7, "↓"), right + 1);
      EXPECT_TEXT(seen(7, 23, 2), "↓");
      return keys_for(right);
    }
    const int s = question().second;
    EXPECT_EQ(count_in_row(9, "●"), right - 1);
    EXPECT_TEXT(seen(9, 2 * s + 3, 2), "●");
    checked = true;
    return std::string("<Esc>");
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(shared.EndStatus, kEscText);
  // Ten minus a digit: the typed number as dots after the subtrahend's stars, in magenta on the
  // first try.
  run_set(5, [&](int column, int row) -> std::string {
    const int s = numbers_in(2, 10, 10).at(1);
    const int typed = right_answer(column, row) == 1 ? 2 : 1;
    if (shared.MissCount == 0) return keys_for(typed);
    EXPECT_EQ(count_in_row(8, "●"), typed);
    EXPECT_TEXT(seen(8, 2 * s + 8, 2), "●");
    EXPECT_EQ(colour_at(2 * s + 8, 8), 3);
    return "<Esc>";
  });
  // A negative number in the two-character field of the subtract-twice method's last step: the
  // loop's one pass.
  run_set(17, [&](int column, int row) -> std::string {
    if (column != 22 || row != 5) return keys_for(right_answer(column, row));
    if (shared.MissCount == 0) return "-3<Enter>";
    EXPECT_EQ(count_in_row(9, "●"), 1);
    EXPECT_TEXT(seen(9, 2 * question().second + 7, 2), "●");
    return "<Esc>";
  });
}

// The race with N = 6 (set 29): the car stands 500 / 18 further on for every step done.
TEST_F(Gen12, RaceCarMovesAStepAtATime) {
  std::vector<double> xs;
  expect_pass({29, 18}, [&](int column, int row) {
    xs.push_back(car_x(370, 34, 1));
    return keys_for(right_answer(column, row));
  });
  ASSERT_EQ(xs.size(), 18u);
  for (int k = 0; k < 18; ++k) EXPECT_NEAR(xs[k], 40 + 500.0 * k / 18, 0.5) << k;
  EXPECT_EQ(pixel(561, 390), 10);  // the post
  EXPECT_EQ(pixel(568, 372), 5);   // the flag
  EXPECT_NE(time_bar(), 0);
  shot("gen12_race");
}

TEST_F(Gen12, RaceAsksAFailedQuestionAgain) {
  // Question 2 given up in its second step: a new question 2 from where question 2 began.
  std::vector<std::pair<int, double>> steps;  // header question, car x
  int failed = 0;
  run_set(25, [&](int column, int row) {
    steps.push_back({header_question(), car_x(370, 34, 1)});
    const bool second_step = (column == 20 && row == 4) || (column == 22 && row == 3);
    if (header_question() == 2 && second_step && failed < 3) {
      ++failed;
      return keys_for(right_answer(column, row) + 1);
    }
    return keys_for(right_answer(column, row));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 11), "[25]4/4");
  // Question 2's first steps, the failure, then question 2 again from the same place.
  ASSERT_GE(steps.size(), 9u);
  const double start_of_2 = 40 + 500.0 * 3 / 12;
  EXPECT_EQ(steps[3].first, 2);
  EXPECT_NEAR(steps[3].second, start_of_2, 0.5);
  EXPECT_EQ(steps[7].first, 2);
  EXPECT_NEAR(steps[7].second, start_of_2, 0.5);
  EXPECT_EQ(static_cast<int>(steps.size()), 12 + 4);
}

TEST_F(Gen12, RaceDrawsNewOrdersAtQuestionNine) {
  std::vector<std::array<int16_t, 11>> orders;
  expect_pass({32, 27}, [&](int column, int row) {
    if (shared.MissCount == 0) orders.push_back(shared.Shuffle1);
    return keys_for(right_answer(column, row));
  });
  EXPECT_EQ(orders.at(21), orders.at(0));   // question 8's last step
  EXPECT_NE(orders.at(24), orders.at(21));  // question 9
}

TEST_F(Gen12, ChallengeShowsTheSecondsAndAsksWhatIsLeft) {
  std::vector<std::pair<int, int>> places;
  run_set(33, [&](int column, int row) {
    places.emplace_back(column, row);
    if (places.size() == 1) {
      EXPECT_TEXT(seen(0, 30), "[ 60 ]");
      EXPECT_TRUE(all_colour(48, 82, 13, 2, 15));  // the minus
    }
    return after(1, challenge_keys(column, row));
  });
  shot("gen12_challenge_end");
  EXPECT_EQ(places.at(0), std::make_pair(8, 2));
  EXPECT_EQ(places.at(10), std::make_pair(18, 2));
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, static_cast<int>(places.size()));
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  // All 65 answered within the minute: the score kept as at the minute.
  shared.BestScore = 0;
  shared.EndStatus = "";
  run_set(33, [&](int column, int row) { return challenge_keys(column, row); });
  EXPECT_EQ(fields, 65);
  EXPECT_EQ(shared.BestScore, 65);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  EXPECT_TEXT(seen(0, 26, 4), "");  // no "［時間です］"
}

}  // namespace

}  // namespace pk
