// JYO43 played through the dispatch: its menu, every set by a pupil who works the board, asking
// only divisions of its row, the board as the pupil sees it, and the ways a set ends (the
// question and step loop of all the written-division units).
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 3 4 3 3 3 4 3 3 3 4 3 4 4 5";

class Jyo43 : public DivisionTest {
 protected:
  void SetUp() override {
    DivisionTest::SetUp();
    prepare("JYO43");
  }
};

TEST_F(Jyo43, PrepareDescribesTheUnit) {
  expect_prepared("   わり算の筆算",
                  {"[1] 576÷4 百から ------", "[2] 577÷4 あまりあり --", "[3] 156÷3 十から ------",
                   "[4] 157÷3 あまりあり --", "[5] 842÷4 一に０ ------", "[6] 612÷3 十に０ ------",
                   "[7] 243÷6 ０がたつ ----", "[8] 練　　　　習 -------"},
                  "わり算の筆算");
}

TEST_F(Jyo43, EverySetPassesWithDivisionsOfItsRow) {
  expect_every_set_fits(kCounts, Estimate::None, [](int row, int level, const Division& d) {
    const int a = d.dividend, b = d.divisor, q = a / b, r = a % b;
    const int from[] = {2, 3, 5, 7}, to[] = {3, 5, 7, 9};
    if (a < 100 || a > 999 || b < from[level - 1] || b > to[level - 1]) return false;
    const int ones = q % 10, tens = q / 10 % 10;
    switch (row) {
      case 1:
      case 2:
        return q >= 100 && ones > 0 && tens > 0 && (r > 0) == (row == 2);
      case 3:
      case 4:
        return q < 100 && ones > 0 && (r > 0) == (row == 4);
      case 5:
        return q >= 100 && tens > 0 && ones == 0;
      case 6:
        return q >= 100 && tens == 0 && ones > 0;
      case 7:
        return q < 100 && ones == 0;
      default:
        return true;
    }
  });
}

// The last question of set 13 (row 4) as the pupil sees it when the set is over: the divisor
// before the bracket, the dividend after it, the quotient over the dividend's tens and ones, the
// answer with its remainder under the board.
TEST_F(Jyo43, TheBoardAsThePupilSeesIt) {
  expect_table_pass(13, table_cell(kCounts, 13), board(Estimate::None));
  shot("jyo43_board");
  ASSERT_FALSE(divisions.empty());
  const Division d = divisions.back();
  const int q = d.dividend / d.divisor, r = d.dividend % d.divisor;
  EXPECT_EQ(numbers_in(5, 2, 14), (std::vector<int>{d.divisor, d.dividend}));
  EXPECT_EQ(numbers_in(4, 2, 14), (std::vector<int>{q}));
  EXPECT_EQ(half_seen(4, 14, 2), std::to_string(q % 10));
  EXPECT_TEXT(trim_text(half_seen(13, 2, 20)),
              "答え " + std::to_string(q) + " あまり " + std::to_string(r));
  EXPECT_EQ(colour_at(10, 5), 4);  // the dividend green
  EXPECT_EQ(colour_at(7, 5), 5);   // the divisor cyan
}

TEST_F(Jyo43, ThirdMissGivesTheQuestionUpWithTheDigit) {
  // One miss at the first digit and one at the second, then another at the third: the answer
  // shows the digit, the set fails at the next head.
  std::vector<std::string> hints;
  const Pupil answers = pupil(board(Estimate::None), [](int q, int k) { return q == 1 && k <= 2; });
  run_set(5,
          [&](int c, int r) {
            if (c < 0) {
              hints.push_back(seen(0, 30, 10));
              return std::string();
            }
            return answers(c, r);
          },
          {.every_wait = true});
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  const long third = asked[0][2].value;
  ASSERT_FALSE(hints.empty());
  EXPECT_TEXT(trim_text(hints.back()), "答は " + std::to_string(third));
}

TEST_F(Jyo43, AWrongDigitIsToldTooLargeOrTooSmall) {
  // RetryPrompt 0 at each head, whatever the unit before left.
  shared.RetryPrompt = 1;
  std::string hint;
  const Pupil answers = pupil(board(Estimate::None), [](int q, int k) { return q == 1 && k == 0; });
  run_set(1, [&](int c, int r) {
    if (met.size() == 1) hint = seen(0, 30, 10);
    return answers(c, r);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  const long first = asked[0][0].value;
  EXPECT_NE(hint.find(first == 9 ? "小さい" : "大きい"), std::string::npos) << hint;
}

// A letter or a blank at a digit's field is no answer: the field waits on, no miss is counted.
TEST_F(Jyo43, ALetterIsNoAnswer) {
  const Pupil answers = pupil(board(Estimate::None));
  run_set(1, [&](int c, int r) {
    const std::string keys = answers(c, r);
    return met.size() == 1 ? "a " + keys : keys;
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(fields, answers_asked());  // every field met once: a miss would open it again
}

TEST_F(Jyo43, TimeLimitAndEsc) {
  expect_time_up(1, board(Estimate::None), 1);  // question 1 takes its steps past the limit
  expect_esc_ends(1, board(Estimate::None), 3);
}

}  // namespace

}  // namespace pk
