// JYO43 played through the dispatch: its menu, every set by a pupil who works the board, asking
// only divisions of its row, none twice, the board as the pupil sees it, and the ways a set ends
// (the question and step loop of all the written-division units).
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

class Jyo43 : public DivisionTest {
 protected:
  void SetUp() override {
    DivisionTest::SetUp();
    prepare("JYO43");
  }
};

TEST_F(Jyo43, PrepareDescribesTheUnit) {
  expect_prepared(
      "   わり算の筆算",
      {"[1] 商は 百の位から ----", "[2] 577÷4 あまりあり --", "[3] 商は 十の位から ----",
       "[4] 157÷3 あまりあり --", "[5] 842÷4 一の位に０ --", "[6] 612÷3 十の位に０ --",
       "[7] 243÷6 ０がたつ ----", "[8] 練　　　　習 -------"},
      "わり算の筆算");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(text_length(shared.MenuLines[k]), 24) << k;
}

TEST_F(Jyo43, EverySetPassesWithDivisionsOfItsRow) {
  expect_every_set_passes(division::kJyo43, [](int row, int level, const Division& d) {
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
// answer with its remainder under the board, there for two seconds.
TEST_F(Jyo43, TheBoardAsThePupilSeesIt) {
  const Pupil answers = pupil();
  std::string answer_line;
  int64_t answer_shown = -1, next_head = -1;
  run_set(13,
          [&](int c, int r) {
            const bool answered = half_seen(13, 2, 4) == "答え";
            if (answered && answer_shown < 0) {  // the pause after question 1
              answer_shown = session.clock.local_ms();
              answer_line = trim_text(half_seen(13, 2, 20));
              shot("jyo43_board");
            }
            if (c < 0) return std::string();
            if (answer_shown >= 0 && next_head < 0) next_head = session.clock.local_ms();
            return answers(c, r);
          },
          {.every_wait = true});
  EXPECT_TEXT(shared.RunResult, kPassed);
  ASSERT_FALSE(divisions.empty());
  const Division d = divisions[0];
  const int q = d.dividend / d.divisor, r = d.dividend % d.divisor;
  EXPECT_TEXT(answer_line, "答え " + std::to_string(q) + " あまり " + std::to_string(r));
  EXPECT_GE(next_head - answer_shown, 1900);  // long enough to read
}

TEST_F(Jyo43, ThirdMissGivesTheQuestionUpWithTheDigit) {
  // One miss at the first digit and one at the second, then another at the third: the answer
  // shows the digit, the set fails at the next head.
  std::vector<std::string> hints;
  int third = -1;
  const Pupil answers = pupil([](int q, int k) { return q == 1 && k <= 2; });
  run_set(5,
          [&](int c, int r) {
            if (c < 0) {
              hints.push_back(seen(0, 30, 10));
              return std::string();
            }
            if (met.size() == 1 && met[0] == 2 && third < 0) third = board_digit(c, r);
            return answers(c, r);
          },
          {.every_wait = true});
  EXPECT_EQ(divisions.size(), 1u);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  ASSERT_FALSE(hints.empty());
  EXPECT_TEXT(trim_text(hints.back()), "答は " + std::to_string(third));
}

// A letter or a blank at a digit's field is no answer: the field waits on, no miss is counted.
TEST_F(Jyo43, ALetterIsNoAnswer) {
  const Pupil answers = pupil();
  int asked = 0;
  run_set(1, [&](int c, int r) {
    const std::string keys = answers(c, r);
    return ++asked == 1 ? "a " + keys : keys;
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  int total = 0;
  for (const int m : met) total += m;
  EXPECT_EQ(fields, total);  // every field met once: a miss would open it again
}

TEST_F(Jyo43, TimeLimitAndEsc) {
  // Each digit 20 seconds after its field opens, under a limit of 30: the time is looked at only
  // at a question's head, so question 1 is finished and the next head ends the set.
  const Pupil slow = pupil();
  run_set(1, [&](int c, int r) { return after(20, slow(c, r)); }, {.time_limit = 30});
  EXPECT_EQ(divisions.size(), 1u);
  expect_time_up();

  // Esc at the third field ends the run at once, broken off.
  const Pupil answers = pupil();
  int asked = 0;
  run_set(1, [&](int c, int r) { return ++asked == 3 ? std::string("<Esc>") : answers(c, r); });
  EXPECT_EQ(divisions.size(), 1u);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

}  // namespace

}  // namespace pk
