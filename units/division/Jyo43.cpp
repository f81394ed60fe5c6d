// JYO43 "わり算の筆算" (grade 4): a three-digit number divided by a one-digit number, written on
// the board (written_division.h), digit by digit: stand the digit, multiply, subtract, bring the
// next digit down; the last difference is the remainder.
//
// Rows (the dividend from 100 to 999):
// [1] the quotient begins at the hundreds, no remainder (576 ÷ 4);
// [2] the quotient begins at the hundreds, with a remainder (577 ÷ 4);
// [3] the hundreds are smaller than the divisor, so the quotient begins at the tens, no
//     remainder (156 ÷ 3);
// [4] as [3] with a remainder (157 ÷ 3);
// [5] the quotient begins at the hundreds and its ones digit is 0 (842 ÷ 4);
// [6] the quotient begins at the hundreds and its tens digit is 0 (612 ÷ 3);
// [7] the quotient begins at the tens and its ones digit is 0 (243 ÷ 6);
// [8] practice: every three-digit division.
// Rows 1, 3, 5 and 6 have no 0 in the quotient but where the row puts it. The levels take the
// divisor from 2 and 3, 3 to 5, 5 to 7, 7 to 9. Two or three divisions a set (about thirteen
// digits each), drawn without repeating one.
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

const std::string kCounts = " 2 2 3 3 2 2 3 3 2 3 3 3 2 3 3 3 2 2 3 3 2 2 3 3 2 3 3 3 2 3 3 3";

bool row_fits(int row, const Division& d) {
  const std::vector<QuotientDigit> w = working_of(d);
  const bool hundreds = w.size() == 3;
  const int r = d.dividend % d.divisor;
  // The digits of the quotient from its first: all but `zero` non-zero, `zero` (0 the last) 0.
  const auto zero_only_at = [&w](int zero) {
    for (size_t k = 0; k < w.size(); ++k) {
      const bool at = static_cast<int>(w.size() - 1 - k) == zero;
      if ((w[k].digit == 0) != at) return false;
    }
    return true;
  };
  switch (row) {
    case 1:
    case 2:
      return hundreds && zero_only_at(-1) && (r > 0) == (row == 2);
    case 3:
    case 4:
      return !hundreds && zero_only_at(-1) && (r > 0) == (row == 4);
    case 5:
      return hundreds && zero_only_at(0);
    case 6:
      return hundreds && zero_only_at(1);
    case 7:
      return !hundreds && zero_only_at(0);
    default:
      return true;
  }
}

std::vector<Division> jyo43_questions(int row, int level) {
  static const int kFrom[] = {2, 3, 5, 7};
  static const int kTo[] = {3, 5, 7, 9};
  return division::divisions(100, 999, kFrom[level - 1], kTo[level - 1],
                             [row](const Division& d) { return row_fits(row, d); });
}

}  // namespace

namespace division {

const WrittenDivisionUnit kJyo43{
    .counts = kCounts,
    .questions = jyo43_questions,
};

}  // namespace division

void JYO43T() {
  shared.UnitTitle = "   わり算の筆算";
  shared.MenuLines[1] = "[1] 商は 百の位から ----";
  shared.MenuLines[2] = "[2] 577÷4 あまりあり --";
  shared.MenuLines[3] = "[3] 商は 十の位から ----";
  shared.MenuLines[4] = "[4] 157÷3 あまりあり --";
  shared.MenuLines[5] = "[5] 842÷4 一の位に０ --";
  shared.MenuLines[6] = "[6] 612÷3 十の位に０ --";
  shared.MenuLines[7] = "[7] 243÷6 ０がたつ ----";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "わり算の筆算";
}

void JYO43M() { division::run_written_division(division::kJyo43); }

}  // namespace pk
