// The written division's board: what each step asks and where, for divisions that show each turn
// of the working (whole numbers and decimals, the points moved, zeros put on to work further),
// the working of every whole-number division the units ask, and the points as the board draws
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/division_board.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {

namespace {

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

std::vector<Asked> asked_of(const LongDivision& d) {
  std::vector<Asked> out;
  for (const ColumnStep& s : column_steps(d)) out.push_back({s.work, s.digit, s.column, s.row});
  return out;
}

constexpr Work Q = Work::Quotient, P = Work::Product, D = Work::Difference, B = Work::BringDown,
               Z = Work::FurtherZero, Pt = Work::Point;

// The quotient stands on row 4, the dividend on row 5 with its last digit in column 14 (then 12,
// 10 ...); each product and difference takes the next two rows.
TEST(DivisionBoard, StepsOfTheBoard) {
  struct Case {
    const char* what;
    LongDivision d;
    std::vector<Asked> steps;
  };
  const Case cases[] = {
      {"the tens leave 3, brought down with the 5: 18 r 3",
       {75, 4},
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
       {{Q, 5, 12, 4},
        {P, 5, 12, 6},
        {P, 1, 10, 6},
        {B, 7, 14, 7},
        {Q, 2, 14, 4},
        {P, 6, 14, 8},
        {D, 1, 14, 9}}},
      {"1 < 3 in the middle: 0 is stood and the 2 comes down beside the 1: 204",
       {612, 3},
       {{Q, 2, 10, 4},
        {P, 6, 10, 6},
        {B, 1, 12, 7},
        {Q, 0, 12, 4},
        {B, 2, 14, 7},
        {Q, 4, 14, 4},
        {P, 2, 14, 8},
        {P, 1, 12, 8},
        {D, 0, 14, 9}}},
      {"3 - 3 leaves nothing and the 0 is stood over without coming down: the 5 comes down "
       "alone, 101 r 2",
       {305, 3},
       {{Q, 1, 10, 4},
        {P, 3, 10, 6},
        {Q, 0, 12, 4},
        {B, 5, 14, 7},
        {Q, 1, 14, 4},
        {P, 3, 14, 8},
        {D, 2, 14, 9}}},
      {"800 / 4: the last 0 comes down as the remainder's line",
       {800, 4},
       {{Q, 2, 10, 4}, {P, 8, 10, 6}, {Q, 0, 12, 4}, {B, 0, 14, 7}, {Q, 0, 14, 4}}},
      {"the last partial is smaller than the divisor: 0 at the ones, the 1 is the remainder",
       {81, 4},
       {{Q, 2, 12, 4}, {P, 8, 12, 6}, {B, 1, 14, 7}, {Q, 0, 14, 4}}},
      {"7.2 / 3: the point over the dividend's before the tenths are stood",
       {72, 3, 1},
       {{Q, 2, 12, 4},
        {P, 6, 12, 6},
        {D, 1, 12, 7},
        {B, 2, 14, 7},
        {Pt, -1, 14, 4},
        {Q, 4, 14, 4},
        {P, 2, 14, 8},
        {P, 1, 12, 8},
        {D, 0, 14, 9}}},
      {"0.56 / 8: 0 over the ones and the tenths, read off the dividend's row: 0.07",
       {56, 8, 2},
       {{Q, 0, 10, 4},
        {Pt, -1, 12, 4},
        {Q, 0, 12, 4},
        {Q, 7, 14, 4},
        {P, 6, 14, 6},
        {P, 5, 12, 6},
        {D, 0, 14, 7}}},
      {"2.6 / 0.4 as 26 / 4, a 0 put on after it: 6.5",
       {26, 4, 1, 1, 1},
       {{Q, 6, 12, 4},
        {P, 4, 12, 6},
        {P, 2, 10, 6},
        {D, 2, 12, 7},
        {Z, 0, 14, 7},
        {Pt, -1, 14, 4},
        {Q, 5, 14, 4},
        {P, 0, 14, 8},
        {P, 2, 12, 8},
        {D, 0, 14, 9}}},
      {"6 / 1.5 as 60 / 15, the 0 the move puts on: 4",
       {6, 15, 0, 1},
       {{Q, 4, 14, 4}, {P, 0, 14, 6}, {P, 6, 12, 6}, {D, 0, 14, 7}}},
      {"7.4 / 0.3 as 74 / 3, stopped at the ones: 24 r 2 (0.2)",
       {74, 3, 1, 1},
       {{Q, 2, 12, 4},
        {P, 6, 12, 6},
        {D, 1, 12, 7},
        {B, 4, 14, 7},
        {Q, 4, 14, 4},
        {P, 2, 14, 8},
        {P, 1, 12, 8},
        {D, 2, 14, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(asked_of(c.d), c.steps);
  }
}

// For every whole-number division the units can ask: the digits stood make the quotient, each
// difference is smaller than the divisor, the last is the remainder, and every step asks one
// digit.
TEST(DivisionBoard, WorkingOfEveryDivision) {
  for (int b = 2; b <= 99; ++b) {
    for (int a = std::max(10, b); a <= 999; ++a) {
      const LongDivision d{a, b};
      const auto work = working_of(d);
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
      if (a % 7 != 0) continue;  // the boards of a seventh of them
      int stood = 0;
      for (const ColumnStep& s : column_steps(d)) {
        ASSERT_GE(s.digit, 0);
        ASSERT_LE(s.digit, 9);
        if (s.work == Work::Quotient) stood = 10 * stood + s.digit;
      }
      ASSERT_EQ(stood, a / b) << a << " / " << b;
    }
  }
}

class DivisionBoardPicture : public DrillTest {};

// 6 ÷ 1.5: the divisor's point and the new points are dots at the foot of the gaps; the move
// puts a yellow 0 after the 6; the remainder of 7.4 ÷ 0.3 gets its 0 and its point.
TEST_F(DivisionBoardPicture, PointsAndMovedPoints) {
  clear_screen();
  const LongDivision d{6, 15, 0, 1};
  draw_division_board(d);
  // 6 in column 12 (a 0 to come after it in 14), 1.5 in columns 7 and 9, its point before 9.
  EXPECT_TEXT(seen(5, 0, 16), "       １５ ６");
  EXPECT_TRUE(has_colour(16 * 9 - 2, 33 * 5 + 24, 4, 4, 11));  // cyan point
  move_points(d);
  EXPECT_EQ(colour_at(14, 5), 6);                               // the 0 put on, yellow
  EXPECT_TRUE(has_colour(16 * 11 - 2, 33 * 5 + 24, 4, 4, 13));  // the divisor's new point
  EXPECT_TRUE(has_colour(16 * 16 - 2, 33 * 5 + 24, 4, 4, 13));  // the dividend's new point
  EXPECT_TRUE(has_colour(16 * 14, 33 * 5 + 29, 32, 4, 13));     // the arrow under the 0

  clear_screen();
  const LongDivision r{74, 3, 1, 1};
  draw_division_board(r);
  move_points(r);
  for (const ColumnStep& s : column_steps(r)) {
    s.before();
    print_at(s.column, s.row, to_full_width(std::to_string(s.digit)));
  }
  point_remainder(r);
  EXPECT_TEXT(seen(9, 12, 4), "０２");
  EXPECT_TRUE(has_colour(16 * 14 - 2, 33 * 9 + 24, 4, 4, 13));
}

}  // namespace

}  // namespace pk
