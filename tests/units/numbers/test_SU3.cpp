// SU3: every row played to a pass, the edge cases of its list, and its screens.
#include <cmath>
#include <set>

#include "tests/units/numbers/pupils.h"
#include "tests/units/numbers/reading_numbers.h"
#include "tests/units/unit_test.h"
#include "units/numbers/large_numbers.h"

namespace pk {

using numbers::first_digits;
namespace {

using namespace su3;

const std::string kCounts = " 4 6 8 9 1 2 3 4 3 4 5 6 2 3 4 5 3 5 7 9 3 5 7 9 4 6 7 9 5 6 7 8";

class Su3 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU3");
  }
  static std::string answer(int column, int row) { return su3::answer(column, row); }

  Pupil right() {
    return [](int c, int r) { return answer(c, r) + "<Enter>"; };
  }
};

TEST_F(Su3, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{4, 9},  {6, 4},  {8, 8},  {12, 6}, {13, 2}, {16, 5},
                           {18, 5}, {23, 7}, {24, 9}, {26, 6}, {29, 5}, {32, 8}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
  }
}

TEST_F(Su3, AnswersAreComparedAsTexts) {
  // Row 1: the digit with a leading 0 is a miss, worded "小さい" as its value is equal.
  bool looked = false;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) return "0" + answer(c, r) + "<Enter>";
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 30), "小さい");
      EXPECT_EQ(colour_at(30, 0), 6);
    }
    return answer(c, r) + "<Enter>";
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Su3, MissesCountOverBothStepsOfRowTwo) {
  run_set(5, [&](int c, int r) {
    if (r == 7 && shared.MissCount == 0) return std::string("1<Enter>");
    if (r == 9) return std::string("1<Enter>");
    return answer(c, r) + "<Enter>";
  });
  EXPECT_EQ(fields, 4);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.MissCount, 3);
}

TEST_F(Su3, RowSevenAllowsOneMissAndSaysSo) {
  std::string word;
  run_set(25, [&](int c, int r) {
    if (shared.MissCount == 1) word = seen(0, 30);
    if (c == 34) return std::string(answer(c, r) == "3" ? "1" : "3") + "<Enter>";
    return answer(c, r) + "<Enter>";
  });
  EXPECT_TEXT(word, "ちがいます");
  EXPECT_EQ(fields, 2);  // the second miss gives up
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su3, KanjiRowAlwaysReadsANumberOfItsLength) {
  // floor(x * 10^9 + 1) below 10^(d-1) has too few digits: no number then.
  EXPECT_EQ(first_digits(8, 0.5), "50000000");
  EXPECT_EQ(first_digits(8, 0.001), "");
  EXPECT_EQ(first_digits(5, 0.001), "10000");
  EXPECT_EQ(first_digits(5, 0), "");
  for (int sel : {9, 10, 11, 12}) {
    run_set(sel, [&](int c, int r) {
      const std::string a = answer(c, r);
      EXPECT_GE(a.size(), 5u);
      EXPECT_LE(a.size(), 8u);
      EXPECT_NE(a[0], '0');
      return a + "<Enter>";
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Su3, EscAndTimeLimit) {
  run_set(17, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  run_set(19,
          [&](int c, int r) {
            type_at_second(30, answer(c, r) + "<Enter>");
            return std::string();
          },
          {.time_limit = 20});
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su3, ScreensStandWhereTheyBelong) {
  // Row 1 names its place from the order: the first question asks the 千万 place.
  fix_orders([] { return shared.Shuffle3[1] % 8 == 0; }, 2);
  expect_screen_texts({{2, 0, 3, 18, 18, "千万のくらいの数は"}}, kCounts, right(), "su3_set");
  expect_screen_texts(
      {
          {6, 0, 9, 15, 15, "こ を合わせた数"},
          {10, 0, 3, 1, 8, "数字では"},
          {14, 0, 11, 11, 16, "なおしは「BS」か"},
          {18, 0, 5, 8, 15, "(小さい１目もり"},
          {22, 0, 1, 26, 12, "[  ]は 何万?"},
          {26, 0, 4, 4, 20, "「＜」右が大きい→１"},
          {30, 0, 2, 20, 5, " 倍は"},
          {31, 0, 2, 16, 8, "で割ると"},
      },
      kCounts, right(), "su3_set");
}

}  // namespace
}  // namespace pk
