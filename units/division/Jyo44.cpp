// JYO44 "２けたでわるわり算" (grade 4): division by a two-digit number on the board
// (written_division.h). Each digit of the quotient is first estimated beside the board with the
// ones of the partial dividend and of the divisor covered (84 ÷ 21: 8 ÷ 2); the product of the
// trial is shown, and a trial that is too large is made one smaller until it can be subtracted.
// An estimate of 10 or more is not asked as it comes out: the board says "かりの商が 10 いじょう
// なら 9 を たてる" and asks the 9 (125 ÷ 13: 12 ÷ 1 is 12). Then the digit is stood,
// multiplied, subtracted and the next digit brought down.
//
// Rows (two-digit divisors that are not whole tens but in row 1):
// [1] by whole tens (20 to 90): two digits, no remainder (80 ÷ 20); three digits, no remainder,
//     a one-digit quotient (240 ÷ 30); with a remainder (90 ÷ 20, 250 ÷ 30); three digits, a
//     two-digit quotient (480 ÷ 20, 530 ÷ 20); the dividends whole tens;
// [2] two digits by two, the estimate right at once, no remainder (84 ÷ 21);
// [3] as [2] with a remainder (87 ÷ 21);
// [4] two digits by two, the estimate too large (91 ÷ 13: 9, 8, then 7), one correction at
//     levels 1 and 2, up to three at 3 and 4;
// [5] three digits by two, a one-digit quotient, the estimate right at once (168 ÷ 21); at
//     levels 3 and 4 the estimate may be 10 or more, and 9 is right;
// [6] as [5], the estimate too large (156 ÷ 26: 7, then 6), corrections as in row 4; at levels
//     1 and 2 no estimate of 10 or more, so that the row starts on the plain correction;
// [7] three digits by two, a two-digit quotient (672 ÷ 32), corrections from level 3 on (up to
//     two);
// [8] practice: two or three digits by two, up to two corrections.
// Quotients of 1 are not asked, nor divisions whose trials would not fit beside the board. The
// levels take the divisor from 11 to 29, 11 to 49, 21 to 69, 31 to 99; in rows 2 to 4 (two digits
// by two) from 31 to 49, 21 to 29, 11 to 19 and 11 to 24 with quotients of 4 and more, the
// quotient larger and the estimate further off level by level. A set draws its divisions without
// repeating one, nor a divisor where its pool has enough.
//
// Departures from the template:
// - the question and step loop of the column units: one digit a step through IN0SZ (the trials
//   too), the misses of all the steps of a question counted together (given up at the third);
// - RetryPrompt 0 at every question head, so that a wrong digit is told too large or too small;
// - learner 77 (the class together) gets the row's example of the menu as question 1;
// - after a question its answer is shown for two seconds (TIMER0: a key ends it sooner).
#include "state/shared_state.h"
#include "units/division/division_units.h"

namespace pk {

namespace {

using division::Division;
using division::Estimate;
using division::working_of;

const std::string kCounts = " 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 3 3 3 2 2 3 3 3 3 3 3";
constexpr Estimate kEstimate = Estimate::CoverOnes;

// Whether a digit's estimate comes out 10 or more.
bool nine_by_rule(const Division& d) {
  for (const division::QuotientDigit& w : working_of(d))
    if (w.digit > 0 && division::by_rule(w.partial, d.divisor, kEstimate)) return true;
  return false;
}

// Row 1: whole tens by whole tens.
bool by_tens_fits(int level, const Division& d) {
  const int digits = d.dividend < 100 ? 2 : 3;
  const int q = d.dividend / d.divisor;
  const bool remainder = d.dividend % d.divisor > 0;
  if (d.divisor % 10 != 0 || d.dividend % 10 != 0) return false;
  switch (level) {
    case 1:
      return digits == 2 && !remainder;
    case 2:
      return digits == 3 && q < 10 && !remainder;
    case 3:
      return q < 10 && remainder;
    default:
      return digits == 3 && q >= 10;
  }
}

bool row_fits(int row, int level, const Division& d) {
  const int digits = d.dividend < 100 ? 2 : 3;
  const int quotient_digits = static_cast<int>(working_of(d).size());
  const int corrections = division::corrections_of(d, kEstimate);
  const int r = d.dividend % d.divisor;
  const bool tens = d.divisor % 10 == 0;
  const int most = level <= 2 ? 1 : 3;
  switch (row) {
    case 1:
      return by_tens_fits(level, d);
    case 2:
    case 3:
      return !tens && digits == 2 && corrections == 0 && (r > 0) == (row == 3);
    case 4:
      return !tens && digits == 2 && corrections >= 1 && corrections <= most;
    case 5:
      return !tens && digits == 3 && quotient_digits == 1 && corrections == 0 &&
             (level >= 3 || !nine_by_rule(d));
    case 6:  // the plain correction first: no 9 by the rule before level 3
      return !tens && digits == 3 && quotient_digits == 1 && corrections >= 1 &&
             corrections <= most && (level >= 3 || !nine_by_rule(d));
    case 7:
      return !tens && quotient_digits == 2 && corrections <= (level <= 2 ? 0 : 2);
    default:
      return !tens && corrections <= 2;
  }
}

std::vector<Division> jyo44_questions(int row, int level) {
  static const int kFrom[] = {11, 11, 21, 31};
  static const int kTo[] = {29, 49, 69, 99};
  // Two digits by two (rows 2 to 4): the smaller the divisor, the larger the quotient and the
  // further the estimate from it, so the levels go down the divisors (by 31 to 49 only 2 and 3).
  // The last level mixes the divisors of the others but keeps to quotients of 4 and more (so to
  // divisors up to 24): by all of 11 to 49 its quotients were mostly 2, easier than the level
  // before.
  static const int kTwoDigitFrom[] = {31, 21, 11, 11}, kTwoDigitTo[] = {49, 29, 19, 24};
  const bool two_digits = row >= 2 && row <= 4;
  const int from = row == 1 ? 20 : (two_digits ? kTwoDigitFrom : kFrom)[level - 1];
  const int to = row == 1 ? 90 : (two_digits ? kTwoDigitTo : kTo)[level - 1];
  const int least_quotient = two_digits && level == 4 ? 4 : 2;
  return division::divisions(10, 999, from, to, [=](const Division& d) {
    return d.dividend / d.divisor >= least_quotient && row_fits(row, level, d);
  });
}

// The rows' examples, as the menu shows them.
Division example_of(int row) {
  static const Division kExamples[] = {{80, 20},  {84, 21},  {87, 21},  {91, 13},
                                       {168, 21}, {156, 26}, {672, 32}, {782, 34}};
  return kExamples[row - 1];
}

}  // namespace

namespace division {

const WrittenDivisionUnit kJyo44{
    .counts = kCounts,
    .questions = jyo44_questions,
    .estimate = kEstimate,
    .fixed_for_everyone = example_of,
};

}  // namespace division

void JYO44T() {
  shared.UnitTitle = " ２けたでわるわり算";
  shared.MenuLines[1] = "[1] 80÷20 何十でわる --";
  shared.MenuLines[2] = "[2] 84÷21 見当どおり --";
  shared.MenuLines[3] = "[3] 87÷21 あまりあり --";
  shared.MenuLines[4] = "[4] 91÷13 見当なおし --";
  shared.MenuLines[5] = "[5] 168÷21 ３けた -----";
  shared.MenuLines[6] = "[6] 156÷26 見当なおし -";
  shared.MenuLines[7] = "[7] 672÷32 商が２けた -";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "２けたでわるわり算";
}

void JYO44M() { division::run_written_division(division::kJyo44); }

}  // namespace pk
