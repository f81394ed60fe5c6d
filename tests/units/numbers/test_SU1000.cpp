// SU1000: every row played to a pass, the edge cases of its list, and its screens.
#include <map>
#include <set>
#include <sstream>

#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"
#include "units/numbers/kanji_numerals.h"

namespace pk {
namespace {

using namespace su1000;

const std::string kCounts = " 7 7 6 7 5 5 5 5 5 5 5 5 5 6 7 8 5 6 7 8 5 6 7 8 5 6 5 6 7 8 7 8";

class Su1000 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU1000");
  }

  double answer(int column, int row) { return su1000::answer(column, row, value_of); }

  // Every field answered right.
  Pupil right() {
    return [this](int c, int r) { return keys_for(answer(c, r)); };
  }

  std::map<int, int> value_of;  // rows 2 and 3: the number of each question
};

TEST_F(Su1000, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{3, 6},   {5, 15}, {12, 15}, {14, 6}, {20, 8},
                           {21, 10}, {26, 6}, {31, 7},  {32, 8}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    value_of.clear();
    expect_pass(c, right());
    if (c.selection == 5) shot("su1000_row2");
  }
}

TEST_F(Su1000, RowOneNeverAsksTheSameNumberTwiceInARow) {
  for (int level = 1; level <= 3; ++level) {
    const int top = level == 1 ? 9 : level == 2 ? 99 : 999;
    std::vector<int> asked;
    run_set(level, reading_pupil(grid_value, asked));
    expect_fresh_in_range(asked, 1, top);
  }
}

TEST_F(Su1000, ThirdMissEndsTheSetInRowsOneToSixButNotOnTheNumberLine) {
  // Set 9 (row 3): the first question given up; question 2 is not asked.
  run_set(9, typing_zero);
  EXPECT_EQ(met(questions), (std::set<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.MissCount, 3);
  // Set 25 (row 7): question 1 given up, the other four still asked and answered.
  run_set(25, [&](int c, int r) {
    return header_question() == 1 ? std::string("1<Enter>") : keys_for(answer(c, r));
  });
  EXPECT_EQ(met(questions), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Su1000, MissesCountOverTheStepsOfAQuestion) {
  // Row 6: one miss at the largest leaves two tries for the smallest.
  run_set(21, [&](int c, int r) {
    if (r == 5 && shared.MissCount == 0) return std::string("1<Enter>");
    if (r == 7) return std::string("1<Enter>");
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(fields, 4);  // a miss and the right largest, then two misses at the smallest
}

TEST_F(Su1000, TypedAnswersAreDrawnInTheColourOfTheAttempt) {
  bool looked = false;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) return std::string("0<Enter>");
    if (!looked) {
      looked = true;
      // The first try's outline in 2 x cyan - 1 over the value bar.
      EXPECT_EQ(pixel(64, 138), 9);
      EXPECT_TEXT(seen(0, 30), "小さい");
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Su1000, EscAndTimeLimit) {
  run_set(13, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  // Time runs out in question 1 of row 4: the next head ends the set.
  std::set<int> questions;
  run_set(13,
          [&](int c, int r) {
            questions.insert(header_question());
            type_at_second(20, keys_for(answer(c, r)));
            return std::string();
          },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::set<int>{1}));
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su1000, ScreensStandWhereTheyBelong) {
  expect_screen_texts(
      {
          {1, 0, 2, 10, 12, "いくつかな →"},
          {13, 0, 2, 17, 11, "を数字では→"},
          {17, 0, 2, 10, 10, "□は いくつ"},
          {21, 0, 5, 7, 19, "一ばん 大きいのは →"},
          {25, 0, 10, 35, 4, "1000"},
          {31, 0, 2, 4, 2, "□"},
      },
      kCounts, right(), "su1000_set");
}

}  // namespace
}  // namespace pk
