// SU4: every row played to a pass, the edge cases of its list, and its screens.
#include <cmath>
#include <set>

#include "tests/units/numbers/pupils.h"
#include "tests/units/numbers/reading_numbers.h"
#include "tests/units/unit_test.h"
#include "units/numbers/large_numbers.h"

namespace pk {
namespace {

using namespace su4;

const std::string kCounts = " 4 6 8 9 1 2 3 4 1 2 3 4 2 3 4 5 3 5 7 9 3 5 7 9 3 5 7 9 2 4 6 8";

class Su4 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU4");
  }
  static std::string answer(int column, int row) { return su4::answer(column, row); }

  Pupil right() {
    return [](int c, int r) { return answer(c, r) + "<Enter>"; };
  }
};

TEST_F(Su4, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{2, 6},  {7, 9},  {9, 1},  {12, 4}, {15, 4}, {17, 3}, {20, 9},
                           {22, 5}, {23, 7}, {28, 9}, {30, 4}, {31, 6}, {32, 8}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    if (c.selection == 2) shot("su4_cubes");
    if (shared.RunResult != "合") shot("su4_failed");
  }
}

TEST_F(Su4, NumbersCompareByValueTextsByText) {
  // Row 1 takes 07 for 7; row 3 takes its digits only as they stand.
  run_set(1, [](int c, int r) { return "0" + answer(c, r) + "<Enter>"; });
  EXPECT_TEXT(shared.RunResult, "合");
  run_set(9, [](int c, int r) { return "0" + answer(c, r) + "<Enter>"; });
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su4, ThirdPartOfRowTwoIsThousandsOfTheNinthDigit) {
  std::vector<std::string> thirds;
  run_set(8, [&](int c, int r) {
    const std::string a = answer(c, r);
    if (r == 11) thirds.push_back(a);
    return a + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  ASSERT_EQ(thirds.size(), 4u);
  for (const std::string& t : thirds)
    EXPECT_TRUE(t == "0" || (t.size() == 4 && t.substr(1) == "000")) << t;
}

TEST_F(Su4, NumberLineMissesSayLargerAndShowTheLongTick) {
  std::string word, hint;
  run_set(17, [&](int c, int r) {
    // Two tries ten times too large; the long tick's value shows after the second.
    if (header_question() == 1 && shared.MissCount < 2) return answer(c, r) + "0<Enter>";
    if (header_question() == 1) {
      word = seen(0, 30);
      hint = seen(10, 31, 9);
    }
    return answer(c, r) + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(word, "大きい");
  EXPECT_NE(hint.find("億"), std::string::npos) << cp932_to_utf8(hint);
}

TEST_F(Su4, FarTypedValuesAndRowSevensSingleRetry) {
  // Row 6: a bar far past the window's edge, then the right answer.
  run_set(21, [](int c, int r) {
    return (shared.MissCount == 0 ? std::string("9999") : answer(c, r)) + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  // Row 7: the second miss gives the question up; the hint reads もういちど.
  std::string word;
  run_set(25, [&](int c, int r) {
    if (shared.MissCount == 1) word = seen(0, 30);
    return std::string(answer(c, r) == "3" ? "1" : "3") + "<Enter>";
  });
  EXPECT_EQ(fields, 2);
  EXPECT_TEXT(word, "もういちど");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su4, EscEndsAndTheRunLeavesWhiteOnBlack) {
  run_set(13, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(window().text_colour, 7);
  EXPECT_EQ(window().background_colour, 0);
}

TEST_F(Su4, ScreensStandWhereTheyBelong) {
  expect_screen_texts(
      {
          {2, 0, 6, 5, 14, "のくらいの数は"},
          {5, 0, 11, 15, 15, "こ を合わせた数"},
          {10, 0, 3, 2, 12, " を 数字では"},
          {14, 0, 3, 5, 16, "なおしは「BS」か"},
          {18, 0, 5, 7, 16, "(小さい １目もり"},
          {22, 0, 1, 26, 12, "[  ]は 何億?"},
          {26, 0, 4, 4, 20, "「＜」右が大きい→１"},
          {29, 0, 4, 8, 18, "「０」を少なくする"},
          {31, 0, 2, 15, 8, "で割ると"},
      },
      kCounts, right(), "su4_set");
}

}  // namespace
}  // namespace pk
