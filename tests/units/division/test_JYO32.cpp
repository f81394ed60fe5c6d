// JYO32 played through the dispatch: its menu, and every set by a pupil who works the board,
// asking only divisions of its row, none twice.
#include "tests/units/division/division_test.h"

namespace pk {

namespace {

class Jyo32 : public DivisionTest {
 protected:
  void SetUp() override {
    DivisionTest::SetUp();
    prepare("JYO32");
  }
};

TEST_F(Jyo32, PrepareDescribesTheUnit) {
  expect_prepared("   わり算のひっ算",
                  {"[1] 42÷6 あまりなし ---", "[2] 44÷6 あまりあり ---", "[3] 84÷4 商が２けた ---",
                   "[4] 85÷4 あまりあり ---", "[5] 72÷3 十のあまり ---", "[6] 75÷4 あまりあり ---",
                   "[7] 81÷4 商に０がたつ -", "[8] 練　　　　習 -------"},
                  "わり算のひっ算");
}

TEST_F(Jyo32, EverySetPassesWithDivisionsOfItsRow) {
  expect_every_set_passes(division::kJyo32, [](int row, int level, const Division& d) {
    const int a = d.dividend, b = d.divisor, q = a / b, r = a % b;
    // The divisors by level; rows 3 and 4 (the tens divide) and level 4 of rows 5 and 7 take
    // their own (rows 3, 4 and 7 every divisor at level 4).
    int from[] = {2, 2, 4, 6}, to[] = {3, 5, 7, 9};
    if (row == 3 || row == 4) {
      const int f[] = {2, 2, 3, 2}, t[] = {2, 3, 4, 9};
      std::copy(f, f + 4, from);
      std::copy(t, t + 4, to);
    }
    if (row == 5) from[3] = 5;
    if (row == 7) from[3] = 2;
    if (q < 2 || a < 10 || a > 99 || b < from[level - 1] || b > to[level - 1]) return false;
    const bool tens_even = a / 10 % b == 0;  // the tens divide without a remainder
    switch (row) {
      case 1:
        return q < 10 && r == 0;
      case 2:
        return q < 10 && r > 0;
      case 3:
      case 4:
        return q >= 10 && q % 10 > 0 && tens_even && (r > 0) == (row == 4);
      case 5:
      case 6:
        return q >= 10 && q % 10 > 0 && !tens_even && (r > 0) == (row == 6);
      case 7:
        return q >= 10 && q % 10 == 0;
      default:
        return true;
    }
  });
}

}  // namespace

}  // namespace pk
