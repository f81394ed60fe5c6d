// The written division of JYO32, JYO43, JYO44 and JYO4: a division worked on the board, one digit
// at a time, as the pupils write it in their notebooks. The divisor stands left of the bracket,
// the dividend under it, the quotient above it; for each digit of the quotient the pupil stands
// the digit, writes the product under the partial dividend, the difference under the rule and
// brings the next digit down beside it; the last difference is the remainder. With a two-digit
// divisor each digit is first estimated beside the board (the trial quotient), and a trial that
// is too large or too small is corrected one at a time before it is stood on the board.
//
// The four units differ in their rows (the divisions each row and level asks), their counts, the
// way the trial quotient is estimated, the retry wording and a fixed first question for everyone.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pk::division {

struct Division {
  int dividend = 0;
  int divisor = 1;
  bool operator==(const Division&) const = default;
};

// One digit of the quotient: the partial dividend, whose last digit is the dividend's digit of
// `place` (0 the ones), the digit stood over it, the product and the difference under it.
struct QuotientDigit {
  int partial = 0;
  int place = 0;
  int digit = 0;
  int product = 0;
  int difference = 0;
};
// The digits of the quotient in the order they are stood; the quotient begins at the first
// partial dividend that holds the divisor.
std::vector<QuotientDigit> working_of(const Division& d);

// How the trial quotient of a two-digit divisor is found: none (a one-digit divisor), the tens of
// the partial dividend by the divisor's tens digit (the ones of both covered), or the partial
// dividend by the divisor rounded to its tens.
enum class Estimate { None, CoverOnes, RoundDivisor };
// The trials of one digit, from the estimate to the right digit (one entry when it is right at
// once); none for a digit 0.
std::vector<int> trials_of(int partial, int divisor, Estimate estimate);
// The corrections a division needs over all its digits.
int corrections_of(const Division& d, Estimate estimate);

// What a step of the board asks.
enum class Work { Trial, Quotient, Product, Difference, BringDown };
// A step: what it asks, the digit and the cell of its one-key field, and what is drawn before the
// field opens (rules, arrows, the trial lines).
struct ColumnStep {
  Work work = Work::Quotient;
  int digit = 0;
  int column = 0;
  int row = 0;
  std::function<void()> before = [] {};
};
// The steps of one division on the board, in the order they are asked.
std::vector<ColumnStep> column_steps(const Division& d, Estimate estimate);

// Every division of the ranges (both ends inside) with a quotient of 2 or more (a number divided
// by itself is no exercise of the board) for which `fits` holds.
std::vector<Division> divisions(int dividend_from, int dividend_to, int divisor_from,
                                int divisor_to, const std::function<bool(const Division&)>& fits);

// A unit on the board: one named field per way the units differ.
struct WrittenDivisionUnit {
  std::string counts;  // questions per set, cell = Selection
  // The divisions a row and level draws from (never empty).
  std::function<std::vector<Division>(int row, int level)> questions;
  Estimate estimate = Estimate::None;
  // RetryPrompt 0 at every question head: NG0 says whether a digit is too large or too small.
  bool hints_larger_smaller = false;
  // When set: learner 77 (the whole class) gets the row's fixed division as question 1.
  std::function<Division(int row)> fixed_for_everyone = nullptr;
};
void run_written_division(const WrittenDivisionUnit& unit);

}  // namespace pk::division
