// The written division's working and the steps of its board: what each step asks and where, for
// divisions that show each turn of the working, and the working of every division the units ask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/division/written_division.h"

namespace pk {

namespace {

using division::ColumnStep;
using division::Division;
using division::Estimate;
using division::Work;

// A step as the board asks it: what, the digit, its field's cell.
struct Asked {
  Work work;
  int digit;
  int column;
  int row;
  bool operator==(const Asked&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Asked& a) {
  return o << static_cast<int>(a.work) << " " << a.digit << " at (" << a.column << "," << a.row
           << ")";
}

std::vector<Asked> asked_of(const Division& d, Estimate e) {
  std::vector<Asked> out;
  for (const ColumnStep& s : division::column_steps(d, e))
    out.push_back({s.work, s.digit, s.column, s.row});
  return out;
}

constexpr Work T = Work::Trial, Q = Work::Quotient, P = Work::Product, D = Work::Difference,
               B = Work::BringDown;

// The quotient stands on row 4, the dividend on row 5 with its ones in column 14 (tens 12,
// hundreds 10); each product and difference takes the next two rows; the trials stand from
// column 20, each field a cell after its line's text.
TEST(WrittenDivision, StepsOfTheBoard) {
  struct Case {
    const char* what;
    Division d;
    Estimate estimate;
    std::vector<Asked> steps;
  };
  const Case cases[] = {
      {"the tens leave 3, brought down with the 5: 18 r 3",
       {75, 4},
       Estimate::None,
       {{Q, 1, 12, 4},
        {P, 4, 12, 6},
        {D, 3, 12, 7},
        {B, 5, 14, 7},
        {Q, 8, 14, 4},
        {P, 2, 14, 8},
        {P, 3, 12, 8},
        {D, 3, 14, 9}}},
      {"1 < 3: the quotient begins at the tens; 15 - 15 leaves nothing to write, the 7 comes "
       "down alone: 52 r 1",
       {157, 3},
       Estimate::None,
       {{Q, 5, 12, 4},
        {P, 5, 12, 6},
        {P, 1, 10, 6},
        {B, 7, 14, 7},
        {Q, 2, 14, 4},
        {P, 6, 14, 8},
        {D, 1, 14, 9}}},
      {"1 < 3 in the middle: 0 is stood and the 2 comes down beside the 1: 204",
       {612, 3},
       Estimate::None,
       {{Q, 2, 10, 4},
        {P, 6, 10, 6},
        {B, 1, 12, 7},
        {Q, 0, 12, 4},
        {B, 2, 14, 7},
        {Q, 4, 14, 4},
        {P, 2, 14, 8},
        {P, 1, 12, 8},
        {D, 0, 14, 9}}},
      {"the last partial is smaller than the divisor: 0 at the ones, the 1 is the remainder",
       {81, 4},
       Estimate::None,
       {{Q, 2, 12, 4}, {P, 8, 12, 6}, {B, 1, 14, 7}, {Q, 0, 14, 4}}},
      {"9 / 1 gives 9: 117 and 104 are too large, 7 fits",
       {91, 13},
       Estimate::CoverOnes,
       {{T, 9, 33, 4},
        {T, 8, 33, 6},
        {T, 7, 33, 8},
        {Q, 7, 14, 4},
        {P, 1, 14, 6},
        {P, 9, 12, 6},
        {D, 0, 14, 7}}},
      {"two digits, each estimated right at once: 21",
       {672, 32},
       Estimate::CoverOnes,
       {{T, 2, 33, 4},
        {Q, 2, 12, 4},
        {P, 4, 12, 6},
        {P, 6, 10, 6},
        {D, 3, 12, 7},
        {B, 2, 14, 7},
        {T, 1, 33, 6},
        {Q, 1, 14, 4},
        {P, 2, 14, 8},
        {P, 3, 12, 8},
        {D, 0, 14, 9}}},
      {"84 / 30 gives 2, which leaves 28, as much as the divisor: 3",
       {84, 28},
       Estimate::RoundDivisor,
       {{T, 2, 35, 4}, {T, 3, 33, 6}, {Q, 3, 14, 4}, {P, 4, 14, 6}, {P, 8, 12, 6}, {D, 0, 14, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(asked_of(c.d, c.estimate), c.steps);
  }
}

TEST(WrittenDivision, TrialsRunFromTheEstimateToTheDigit) {
  struct Case {
    int partial, divisor;
    Estimate estimate;
    std::vector<int> trials;
  };
  const Case cases[] = {
      {84, 21, Estimate::CoverOnes, {4}},
      {156, 26, Estimate::CoverOnes, {7, 6}},
      {95, 19, Estimate::CoverOnes, {9, 8, 7, 6, 5}},  // 9 / 1 is 9 at most
      {90, 23, Estimate::RoundDivisor, {4, 3}},
      {27, 26, Estimate::RoundDivisor, {1}},  // 27 / 30 is 0: a trial begins at 1
      {45, 15, Estimate::RoundDivisor, {2, 3}},
      {12, 32, Estimate::CoverOnes, {}},  // a digit 0 is not estimated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.partial) + " / " + std::to_string(c.divisor));
    EXPECT_EQ(division::trials_of(c.partial, c.divisor, c.estimate), c.trials);
  }
}

// For every division the units can ask: the digits stood make the quotient, each difference is
// smaller than the divisor, the last is the remainder, every step asks one digit, and the
// trials end at the digit stood.
TEST(WrittenDivision, WorkingOfEveryDivision) {
  for (int b = 2; b <= 99; ++b) {
    for (int a = std::max(10, b); a <= 999; ++a) {
      const Division d{a, b};
      const auto work = division::working_of(d);
      ASSERT_FALSE(work.empty());
      int quotient = 0;
      for (const auto& w : work) {
        quotient = 10 * quotient + w.digit;
        ASSERT_LT(w.difference, b) << a << " / " << b;
        ASSERT_EQ(w.product + w.difference, w.partial);
      }
      ASSERT_EQ(quotient, a / b) << a << " / " << b;
      ASSERT_EQ(work.back().difference, a % b) << a << " / " << b;
      ASSERT_EQ(work.back().place, 0);
      if (b < 10 || a % 7 != 0) continue;  // the boards of a seventh of them
      for (const Estimate e : {Estimate::CoverOnes, Estimate::RoundDivisor}) {
        int stood = 0;
        std::vector<int> trials;
        for (const ColumnStep& s : division::column_steps(d, e)) {
          ASSERT_GE(s.digit, 0);
          ASSERT_LE(s.digit, 9);
          if (s.work == Work::Trial) trials.push_back(s.digit);
          if (s.work != Work::Quotient) continue;
          stood = 10 * stood + s.digit;
          if (s.digit > 0) {
            ASSERT_EQ(trials.back(), s.digit) << a << " / " << b;
          }
        }
        ASSERT_EQ(stood, a / b) << a << " / " << b;
      }
    }
  }
}

}  // namespace

}  // namespace pk
