// JYO4 played through the dispatch: its menu, every set by a pupil who estimates with the divisor
// taken as whole tens and works the board, asking only divisions of its row, none twice.
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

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
  expect_every_set_passes(division::kJyo4, [](int row, int level, const Division& d) {
    const int a = d.dividend, b = d.divisor, q = a / b;
    const bool two_digits = row <= 3;
    const int from[] = {11, 21, 31, 41}, to[] = {34, 54, 74, 94};
    const int two_from[] = {31, 21, 11, 11}, two_to[] = {49, 29, 19, 49};
    const int zero_from[] = {41, 31, 21, 11}, zero_to[] = {94, 74, 54, 94};  // row 7
    int lo = (two_digits ? two_from : from)[level - 1], hi = (two_digits ? two_to : to)[level - 1];
    if (row == 7) {
      lo = zero_from[level - 1];
      hi = zero_to[level - 1];
    }
    if (row == 5 && level == 4) lo = from[0];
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

}  // namespace

}  // namespace pk
