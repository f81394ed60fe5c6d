// JYO44 played through the dispatch: its menu, every set by a pupil who estimates and works the
// board, asking only divisions of its row, none twice, the trials beside the board, and learner
// 77's fixed question.
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

class Jyo44 : public DivisionTest {
 protected:
  void SetUp() override {
    DivisionTest::SetUp();
    prepare("JYO44");
  }
};

TEST_F(Jyo44, PrepareDescribesTheUnit) {
  expect_prepared(" ２けたでわるわり算",
                  {"[1] 80÷20 何十でわる --", "[2] 84÷21 見当どおり --", "[3] 87÷21 あまりあり --",
                   "[4] 91÷13 見当なおし --", "[5] 168÷21 ３けた -----", "[6] 156÷26 見当なおし -",
                   "[7] 672÷32 商が２けた -", "[8] 練　　　　習 -------"},
                  "２けたでわるわり算");
}

// Whether a digit of d has an estimate of 10 or more, which the board turns into 9 by the rule.
bool nine_by_rule(const Division& d) {
  for (const QuotientDigit& w : working_of(d))
    if (w.digit > 0 && (w.partial / 10) / (d.divisor / 10) >= 10) return true;
  return false;
}

TEST_F(Jyo44, EverySetPassesWithDivisionsOfItsRow) {
  expect_every_set_passes(division::kJyo44, [](int row, int level, const Division& d) {
    const int a = d.dividend, b = d.divisor, q = a / b, r = a % b;
    const bool two_digits = row >= 2 && row <= 4;  // the divisors go down level by level
    const int from[] = {11, 11, 21, 31}, to[] = {29, 49, 69, 99};
    const int two_from[] = {31, 21, 11, 11}, two_to[] = {49, 29, 19, 49};
    if (q < 2 || a > 999) return false;
    if (row == 1) {  // by whole tens: 80 ÷ 20, 240 ÷ 30, 90 ÷ 20, 480 ÷ 20
      const bool tens = b % 10 == 0 && a % 10 == 0 && b >= 20 && b <= 90;
      const bool shapes[] = {a < 100 && r == 0, a >= 100 && q < 10 && r == 0, q < 10 && r > 0,
                             a >= 100 && q >= 10};
      return tens && shapes[level - 1];
    }
    if (b % 10 == 0 || b < (two_digits ? two_from : from)[level - 1] ||
        b > (two_digits ? two_to : to)[level - 1])
      return false;
    const int fixes = division::corrections_of(d, Estimate::CoverOnes);
    const int most = level <= 2 ? 1 : 3;
    switch (row) {
      case 2:
      case 3:
        return a < 100 && fixes == 0 && (r > 0) == (row == 3);
      case 4:
        return a < 100 && fixes >= 1 && fixes <= most;
      case 5:
        return a >= 100 && q < 10 && fixes == 0 && (level >= 3 || !nine_by_rule(d));
      case 6:
        return a >= 100 && q < 10 && fixes >= 1 && fixes <= most &&
               (level >= 3 || !nine_by_rule(d));
      case 7:
        return q >= 10 && fixes <= (level <= 2 ? 0 : 2);
      default:
        return fixes <= 2;
    }
  });
}

// Learner 77 (the class together) gets the row's example as question 1, the rest drawn.
TEST_F(Jyo44, TheClassGetsTheRowsExampleFirst) {
  const Division examples[] = {{80, 20},  {84, 21},  {87, 21},  {91, 13},
                               {168, 21}, {156, 26}, {672, 32}, {782, 34}};
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    shared.UserNumber = 77;
    run_set(4 * row - 3, pupil());
    EXPECT_TEXT(shared.RunResult, kPassed);
    ASSERT_FALSE(divisions.empty());
    EXPECT_EQ(divisions[0], examples[row - 1]);
    EXPECT_EQ(std::count(divisions.begin(), divisions.end(), examples[row - 1]), 1);
  }
}

// 91 / 13 (learner 77, set 13): 9 / 1 gives 9; 13 x 9 and 13 x 8 are too large, 7 fits. The
// trial lines stand beside the board when the digit is stood.
TEST_F(Jyo44, TrialsBesideTheBoard) {
  shared.UserNumber = 77;
  std::vector<std::string> lines;
  const Pupil answers = pupil();
  run_set(13, [&](int c, int r) {
    if (header_question() == 1 && r == 4 && c < 18 && lines.empty()) {  // the quotient's field
      lines = panel();
      shot("jyo44_trials_91_13");
    }
    return answers(c, r);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"見当 9÷1 → 9", "13×9=117 大きすぎ", "1へらして → 8",
                                             "13×8=104 大きすぎ", "1へらして → 7", "13×7=91 ○"}));
  EXPECT_EQ(colour_at(28, 5), 2);  // "大きすぎ" red
  EXPECT_TEXT(shared.RunResult, kPassed);
}

}  // namespace

}  // namespace pk
