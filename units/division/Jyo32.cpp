// JYO32 "わり算のひっ算" (grade 3): a two-digit number divided by a one-digit number, written
// on the board (written_division.h): the quotient's digits stood, the products and differences
// written digit by digit from the ones, the ones brought down; the last difference is the
// remainder.
//
// Rows (the dividend from 10 to 99):
// [1] a one-digit quotient, no remainder (42 ÷ 6);
// [2] a one-digit quotient with a remainder (44 ÷ 6);
// [3] a two-digit quotient, each digit of the dividend divided without a remainder (84 ÷ 4);
// [4] as [3], a remainder at the ones (85 ÷ 4);
// [5] the tens leave a remainder that is brought down with the ones, no remainder at the end
//     (72 ÷ 3);
// [6] the tens leave a remainder, and a remainder at the end (75 ÷ 4);
// [7] the quotient's ones digit is 0 (81 ÷ 4, 60 ÷ 3);
// [8] practice: every two-digit division of rows 1 to 7.
// The levels take the divisor from 2 and 3, 2 to 5, 4 to 7, 6 to 9; where a row has few
// divisions by the larger divisors (the tens divide only by 2 to 4, a two-digit quotient with a
// 0 above 10 only by 2 to 4) from 2, 2 and 3, 3 and 4, 2 to 9 (rows 3 and 4), 5 to 9 at level 4
// of row 5 and 2 to 9 at level 4 of row 7: by 5 to 9 those rows leave little but 11 and 10, so
// their last level takes every divisor. A set draws its divisions without repeating one.
//
// Departures from the template:
// - the question and step loop of the column units: one digit a step through IN0SZ, the misses
//   of all the steps of a question counted together (given up at the third);
// - RetryPrompt 0 at every question head, so that a wrong digit is told too large or too small;
// - after a question its answer is shown for two seconds (TIMER0: a key ends it sooner).
#include "state/shared_state.h"
#include "units/division/division_units.h"

namespace pk {

namespace {

using division::Division;
using division::QuotientDigit;
using division::working_of;

const std::string kCounts = " 4 4 5 5 4 4 5 5 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 4 4 5 5";

bool row_fits(int row, const Division& d) {
  const std::vector<QuotientDigit> w = working_of(d);
  const bool two = w.size() == 2 && w[0].digit > 0;
  const int r = d.dividend % d.divisor;
  switch (row) {
    case 1:
      return w.size() == 1 && r == 0;
    case 2:
      return w.size() == 1 && r > 0;
    case 3:
    case 4:
      return two && w[0].difference == 0 && w[1].digit > 0 && (r > 0) == (row == 4);
    case 5:
    case 6:
      return two && w[0].difference > 0 && w[1].digit > 0 && (r > 0) == (row == 6);
    case 7:
      return two && w[1].digit == 0;
    default:
      return w[0].digit > 0;
  }
}

// The divisors of a row's levels: from, to.
struct Divisors {
  int from, to;
};
Divisors divisors_of(int row, int level) {
  static const Divisors kLevels[4] = {{2, 3}, {2, 5}, {4, 7}, {6, 9}};
  static const Divisors kTensDivide[4] = {{2, 2}, {2, 3}, {3, 4}, {2, 9}};
  if (row == 3 || row == 4) return kTensDivide[level - 1];
  if (row == 5 && level == 4) return {5, 9};
  if (row == 7 && level == 4) return {2, 9};
  return kLevels[level - 1];
}

std::vector<Division> jyo32_questions(int row, int level) {
  const Divisors b = divisors_of(row, level);
  return division::divisions(10, 99, b.from, b.to,
                             [row](const Division& d) { return row_fits(row, d); });
}

}  // namespace

namespace division {

const WrittenDivisionUnit kJyo32{
    .counts = kCounts,
    .questions = jyo32_questions,
};

}  // namespace division

void JYO32T() {
  shared.UnitTitle = "   わり算のひっ算";
  shared.MenuLines[1] = "[1] 42÷6 あまりなし ---";
  shared.MenuLines[2] = "[2] 44÷6 あまりあり ---";
  shared.MenuLines[3] = "[3] 84÷4 商が２けた ---";
  shared.MenuLines[4] = "[4] 85÷4 あまりあり ---";
  shared.MenuLines[5] = "[5] 72÷3 十のあまり ---";
  shared.MenuLines[6] = "[6] 75÷4 あまりあり ---";
  shared.MenuLines[7] = "[7] 81÷4 商に０がたつ -";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "わり算のひっ算";
}

void JYO32M() { division::run_written_division(division::kJyo32); }

}  // namespace pk
