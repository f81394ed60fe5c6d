// The board of a written division (筆算), as pupils write it in their notebooks: the divisor
// left of the bracket, the dividend under it, the quotient above it. For each digit of the
// quotient the pupil stands the digit (たてる), writes the product under the partial dividend
// (かける), the difference under the rule (ひく) and brings the next digit down beside it
// (おろす); the last difference is the remainder. The whole-number division units
// (units/division/) and the decimal division of units/decimals/written/ work on it.
//
// Decimals: each number is written with its point, a dot at the foot of the gap after its ones.
// A decimal divisor is made a whole number by moving both points to the right by its places
// (小数点を移す: arrows from the old points to the new, zeros put after a dividend that has too
// few digits), and the quotient's point stands over the dividend's moved point. Where the
// dividend's digits run out before the quotient has its places, zeros are put after it and
// brought down (わりすすむ).
#pragma once
#include <functional>
#include <vector>

namespace pk {

// A division: the dividend's and the divisor's digits as whole numbers with the places they were
// written with (7.45 ÷ 0.3 is 745 and 3 at 2 and 1 places), and the places the quotient is
// worked to. A whole-number division has no places.
struct LongDivision {
  int dividend = 0;
  int divisor = 1;
  int dividend_places = 0;
  int divisor_places = 0;
  int quotient_places = 0;  // at least the places the dividend keeps after the move
  bool operator==(const LongDivision&) const = default;
};

// One digit of the quotient: the partial dividend, whose last digit is the dividend's digit of
// `place` (0 the moved ones, -1 the first place after the moved point), the digit stood over it,
// the product and the difference under it.
struct QuotientDigit {
  int partial = 0;
  int place = 0;
  int digit = 0;
  int product = 0;
  int difference = 0;
};
// The digits of the quotient in the order they are stood: from the first partial dividend that
// holds the divisor, or from the ones when none does before them (0.7: 0 over the ones).
std::vector<QuotientDigit> working_of(const LongDivision& d);

// The board: the quotient on row 4, the dividend on row 5 with its last digit (the zeros to be
// put on included) in columns 14 and 15, the working from row 6 down; beside it, from column 18
// on rows 4 to 12, the unit's lines (the trial quotients, the notes).
constexpr int kBoardQuotientRow = 4;
constexpr int kBoardDividendRow = 5;
constexpr int kBoardSideColumn = 18;
constexpr int kBoardSideBottom = 12;

// What a step of the board asks: a trial quotient beside the board (given by the unit), a digit
// of the quotient, of a product or of a difference, a digit brought down, a zero put after the
// dividend and brought down (わりすすむ); or it asks nothing and puts the quotient's point over
// the dividend's moved point.
enum class Work { Trial, Quotient, Product, Difference, BringDown, FurtherZero, Point };
// A step: what it asks, the digit and the cell of its one-key field, and what is drawn before the
// field opens (rules, arrows, a zero put after the dividend, the point).
struct ColumnStep {
  Work work = Work::Quotient;
  int digit = 0;
  int column = 0;
  int row = 0;
  std::function<void()> before = [] {};
};
// What a unit asks before a digit of the quotient is stood (the trial quotients beside the
// board), and what it draws when the digit's field opens.
struct DigitLead {
  std::vector<ColumnStep> steps;
  std::function<void()> then = [] {};
};
using LeadOf = std::function<DigitLead(const QuotientDigit&)>;
// The steps of one division on the board, in the order they are asked. A difference of 0 with
// digits still to come is not written: the next digit comes down alone, and a 0 that would come
// down alone is stood over without coming down (305 ÷ 3 brings the 5 down, not "05").
std::vector<ColumnStep> column_steps(const LongDivision& d, const LeadOf& lead = nullptr);

// The divisor, the bracket and the dividend, each with its point as written.
void draw_division_board(const LongDivision& d);
// The points moved by the divisor's places: the zeros put after the dividend, the arrows and the
// new points (nothing for a whole divisor).
void move_points(const LongDivision& d);
// The remainder's point, under the dividend's point as it was written, with the zeros in front
// that the remainder needs to reach it (7.4 ÷ 0.3: 0.2).
void point_remainder(const LongDivision& d);

}  // namespace pk
