// JYO4 played through the dispatch: its menu, every set by a pupil who estimates with the divisor
// taken as whole tens and works the board, asking only divisions of its row.
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

const std::string kCounts = " 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 2 3 3 2 3 3 3 3 3 4 4";

class Jyo4 : public DivisionTest {
 protected:
  void SetUp() override {
    DivisionTest::SetUp();
    prepare("JYO4");
  }
};

TEST_F(Jyo4, PrepareDescribesTheUnit) {
  expect_prepared("   わり算/商をたてる",
                  {"[1] 92÷23 何十とみて --", "[2] 84÷28 商を大きく --", "[3] 90÷23 商を小さく --",
                   "[4] 138÷23 ３けた -----", "[5] 184÷23 見当なおし -", "[6] 782÷34 商が２けた -",
                   "[7] 650÷32 商に０ -----", "[8] 練　　　　習 -------"},
                  "整数のわり算");
}

TEST_F(Jyo4, EverySetPassesWithDivisionsOfItsRow) {
  expect_every_set_fits(kCounts, Estimate::RoundDivisor, [](int row, int level, const Division& d) {
    const int a = d.dividend, b = d.divisor, q = a / b;
    const bool two_digits = row <= 3;
    const int from[] = {11, 21, 31, 41}, to[] = {34, 54, 74, 94};
    const int two_from[] = {11, 15, 21, 25}, two_to[] = {24, 34, 39, 49};
    const int lo = (two_digits ? two_from : from)[level - 1],
              hi = (two_digits ? two_to : to)[level - 1];
    if (q < 2 || a > 999 || b % 10 == 0 || b < lo || b > hi) return false;
    const int fixes = division::corrections_of(d, Estimate::RoundDivisor);
    // The first digit's estimate: the first partial dividend by the divisor's nearest tens.
    const int first = a >= 100 && a / 10 >= b ? a / 10 : a;
    const int guess = std::clamp(first / ((b + 5) / 10 * 10), 1, 9);
    const bool too_small = guess < first / b;
    switch (row) {
      case 1:
        return a < 100 && b % 10 <= 4 && fixes == 0;
      case 2:
        return a < 100 && b % 10 >= 5 && too_small;
      case 3:
        return a < 100 && fixes >= 1 && guess > q;
      case 4:
        return a >= 100 && q < 10 && fixes == 0;
      case 5:
        return a >= 100 && q < 10 && fixes >= 1 && fixes <= 2;
      case 6:
        return q >= 10 && q % 10 > 0 && fixes <= (level <= 2 ? 0 : 2);
      case 7:
        return q >= 10 && q % 10 == 0 && fixes <= 1;
      default:
        return fixes <= 2;
    }
  });
}

// A trial too small: the pupil's 2 for 84 / 28 leaves 28, and the panel asks for one more.
TEST_F(Jyo4, ATrialTooSmallIsMadeLarger) {
  EXPECT_EQ(division::trials_of(84, 28, Estimate::RoundDivisor), (std::vector<int>{2, 3}));
  std::vector<std::string> panel;
  bool looked = false;
  play_looking(5, board(Estimate::RoundDivisor), [&](int k) {
    const Division d = shown_division();
    if (looked || k != 1) return;  // the second trial's field
    looked = true;
    for (int row = 4; row <= 6; ++row) panel.push_back(trim_text(half_seen(row, 20, 20)));
    const int tens = (d.divisor + 5) / 10 * 10, t = asked.back()[0].value;
    EXPECT_EQ(panel[0], "見当 " + std::to_string(d.dividend) + "÷" + std::to_string(tens) + " → " +
                            std::to_string(t));
    EXPECT_EQ(panel[1], std::to_string(d.divisor) + "×" + std::to_string(t) + "=" +
                            std::to_string(d.divisor * t) + " 小さすぎ");
    EXPECT_EQ(panel[2].rfind("1ふやして →", 0), 0u) << panel[2];
    shot("jyo4_too_small");
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

}  // namespace

}  // namespace pk
