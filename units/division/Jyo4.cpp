// JYO4 "わり算/商をたてる" (grade 4, whole-number division): standing the quotient of a division
// by a two-digit number on the board (written_division.h). Each digit is first estimated beside
// the board with the divisor taken as its nearest whole tens (92 ÷ 23: 92 ÷ 20); the product of
// the trial is shown, and a trial that is too large is made one smaller, one that leaves a
// remainder as large as the divisor one larger, until it fits. Where the estimate cannot be
// asked as it comes out, the board says the rule: "57 は 55 より 大きい → 1 を たてる" (573 ÷ 55:
// 57 ÷ 60 is 0, but 57 holds 55 once), "かりの商が 10 いじょうなら 9 を たてる" (135 ÷ 14: 135 ÷
// 10 is 13). Then the digit is stood, multiplied, subtracted and the next digit brought down.
//
// Rows (two-digit divisors from 11 to 94, so that the nearest tens stay two digits):
// [1] two digits by two, the divisor taken as the tens below it, the estimate right (92 ÷ 23);
// [2] two digits by two, the divisor taken as the tens above it, the estimate too small
//     (84 ÷ 28: 84 ÷ 30 gives 2, then 3);
// [3] two digits by two, the estimate too large (90 ÷ 23: 4, then 3);
// [4] three digits by two, a one-digit quotient, the estimate right (138 ÷ 23);
// [5] as [4], the estimate corrected once or twice (184 ÷ 23: 9, then 8);
// [6] three digits by two, a two-digit quotient whose ones are not 0 (782 ÷ 34), corrections
//     from level 3 on (up to two);
// [7] three digits by two, a two-digit quotient with 0 in its ones (650 ÷ 32), at most one
//     correction;
// [8] practice: two or three digits by two, up to two corrections.
// Divisors that are whole tens are not asked, nor quotients of 1, nor divisions whose trials
// would not fit beside the board. The levels take the divisor from 11 to 34, 21 to 54, 31 to 74,
// 41 to 94 (row 5's last level 11 to 94); in rows 1 to 3 (two digits by two, so divisors below 50)
// from 31 to 49, 21 to 29, 11 to 19 and 11 to 24 with quotients of 4 and more, the estimate
// further off its divisor level by level; in row 7 from 41 to 94, 31 to 74, 21 to 54 and 11 to
// 74, the quotient's tens larger level by level. A set draws its divisions without repeating one,
// nor a divisor where its pool has enough.
//
// Departures from the template:
// - the question and step loop of the column units: one digit a step through IN0SZ (the trials
//   too), the misses of all the steps of a question counted together (given up at the third);
// - RetryPrompt 0 at every question head, so that a wrong digit is told too large or too small;
// - after a question its answer is shown for two seconds (TIMER0: a key ends it sooner).
#include "state/shared_state.h"
#include "units/division/division_units.h"

namespace pk {

namespace {

using division::Division;
using division::Estimate;
using division::working_of;

const std::string kCounts = " 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 2 3 3 2 3 3 3 3 3 3 3";
constexpr Estimate kEstimate = Estimate::RoundDivisor;

bool row_fits(int row, int level, const Division& d) {
  const int digits = d.dividend < 100 ? 2 : 3;
  const std::vector<division::QuotientDigit> w = working_of(d);
  const int quotient_digits = static_cast<int>(w.size());
  const int corrections = division::corrections_of(d, kEstimate);
  const int ones = d.divisor % 10;
  const auto first_trials = division::trials_of(w[0].partial, d.divisor, kEstimate);
  const bool raised = first_trials.size() > 1 && first_trials[1] > first_trials[0];
  if (ones == 0) return false;
  switch (row) {
    case 1:
      return digits == 2 && ones <= 4 && corrections == 0;
    case 2:
      return digits == 2 && ones >= 5 && corrections >= 1 && raised;
    case 3:
      return digits == 2 && corrections >= 1 && !raised;
    case 4:
      return digits == 3 && quotient_digits == 1 && corrections == 0;
    case 5:
      return digits == 3 && quotient_digits == 1 && corrections >= 1 && corrections <= 2;
    case 6:
      return digits == 3 && quotient_digits == 2 && w[1].digit > 0 &&
             corrections <= (level <= 2 ? 0 : 2);
    case 7:
      return digits == 3 && quotient_digits == 2 && w[1].digit == 0 && corrections <= 1;
    default:
      return corrections <= 2;
  }
}

std::vector<Division> jyo4_questions(int row, int level) {
  // Two digits divided by two take divisors below 50, where a quotient of 2 and more remains;
  // their levels go down the divisors, the quotient larger level by level, and the last mixes
  // the divisors of the others but keeps to quotients of 4 and more (so to divisors up to 24),
  // not to be easier on average than the level before.
  static const int kFrom[] = {11, 21, 31, 41}, kTwoDigitFrom[] = {31, 21, 11, 11};
  static const int kTo[] = {34, 54, 74, 94}, kTwoDigitTo[] = {49, 29, 19, 24};
  // A 0 in the quotient's ones (row 7) leaves the larger divisors little but 10 and 20: its
  // levels go down the divisors instead, the last taking all those of the others (11 to 74).
  static const int kZeroOnesFrom[] = {41, 31, 21, 11}, kZeroOnesTo[] = {94, 74, 54, 74};
  const bool two_digits = row <= 3;
  int from = (two_digits ? kTwoDigitFrom : kFrom)[level - 1];
  int to = (two_digits ? kTwoDigitTo : kTo)[level - 1];
  if (row == 7) {
    from = kZeroOnesFrom[level - 1];
    to = kZeroOnesTo[level - 1];
  }
  // By 41 to 94 a one-digit quotient takes one correction at most: the last level of row 5
  // takes every divisor.
  if (row == 5 && level == 4) from = kFrom[0];
  const int least_quotient = two_digits && level == 4 ? 4 : 2;
  return division::divisions(10, 999, from, to, [=](const Division& d) {
    return d.dividend / d.divisor >= least_quotient && row_fits(row, level, d);
  });
}

}  // namespace

namespace division {

const WrittenDivisionUnit kJyo4{
    .counts = kCounts,
    .questions = jyo4_questions,
    .estimate = kEstimate,
};

}  // namespace division

void JYO4T() {
  shared.UnitTitle = "   わり算/商をたてる";
  shared.MenuLines[1] = "[1] 92÷23 何十とみて --";
  shared.MenuLines[2] = "[2] 84÷28 商を大きく --";
  shared.MenuLines[3] = "[3] 90÷23 商を小さく --";
  shared.MenuLines[4] = "[4] 138÷23 ３けた -----";
  shared.MenuLines[5] = "[5] 184÷23 見当なおし -";
  shared.MenuLines[6] = "[6] 782÷34 商が２けた -";
  shared.MenuLines[7] = "[7] 650÷32 商に０ -----";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "整数のわり算";
}

void JYO4M() { division::run_written_division(division::kJyo4); }

}  // namespace pk
