// The written division of JYO32, JYO43, JYO44 and JYO4: a division worked on the board of
// drill_common/division_board.h, one digit at a time, as the pupils write it in their notebooks.
// With a two-digit divisor each digit is first estimated beside the board (見当をつける: the
// かりの商), and a trial that is too large or too small is corrected one at a time (商の修正)
// before it is stood on the board.
//
// The four units differ in their rows (the divisions each row and level asks), their counts, the
// way the trial quotient is estimated and a fixed first question for everyone.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "drill_common/division_board.h"

namespace pk::division {

// The units divide whole numbers: the board's division without places.
using Division = LongDivision;
using pk::ColumnStep;
using pk::QuotientDigit;
using pk::Work;
using pk::working_of;

// How the trial quotient of a two-digit divisor is found: none (a one-digit divisor), the tens of
// the partial dividend by the divisor's tens digit (the ones of both covered), or the partial
// dividend by the divisor rounded to its tens.
enum class Estimate { None, CoverOnes, RoundDivisor };
// The estimate of a partial dividend, before any rule: 12 ÷ 1 is 12, 57 ÷ 60 is 0.
int estimate_of(int partial, int divisor, Estimate estimate);
// The trials of one digit, from the first trial to the right digit (one entry when it is right at
// once); none for a digit 0. An estimate of 10 or more gives 9 first (かりの商が 10 いじょうなら
// 9 を たてる); a partial that holds the divisor but gives an estimate of 0 stands 1.
std::vector<int> trials_of(int partial, int divisor, Estimate estimate);
// The corrections a division needs over all its digits.
int corrections_of(const Division& d, Estimate estimate);
// Whether a digit's estimate is taken by a rule rather than asked as it comes out (10 or more,
// or 0).
bool by_rule(int partial, int divisor, Estimate estimate);

// The steps of one division on the board with the trials beside it.
std::vector<ColumnStep> column_steps(const Division& d, Estimate estimate);

// Every division of the ranges (both ends inside) with a quotient of 2 or more (a number divided
// by itself is no exercise of the board) for which `fits` holds.
std::vector<Division> divisions(int dividend_from, int dividend_to, int divisor_from,
                                int divisor_to, const std::function<bool(const Division&)>& fits);

// A unit on the board: one named field per way the units differ.
struct WrittenDivisionUnit {
  std::string counts;  // questions per set, cell = Selection
  // The divisions a row and level may ask (never empty).
  std::function<std::vector<Division>(int row, int level)> questions;
  Estimate estimate = Estimate::None;
  // When set: learner 77 (the whole class) gets the row's fixed division as question 1.
  std::function<Division(int row)> fixed_for_everyone = nullptr;
};
// The divisions a set of the unit draws from: the row's and level's, those whose trials fit
// beside the board.
std::vector<Division> pool_of(const WrittenDivisionUnit& unit, int row, int level);
// The divisions of a set of `n` questions of menu row `row` from its pool: learner 77's fixed one
// first where the unit has one, the others drawn from the pool, none twice, nor a divisor twice
// where the pool has enough divisors.
std::vector<Division> draw_set(const WrittenDivisionUnit& unit, std::vector<Division> pool, int row,
                               int n);
void run_written_division(const WrittenDivisionUnit& unit);

}  // namespace pk::division
