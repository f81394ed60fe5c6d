// What the tests check of the column units as a whole: each unit's board values and the rules
// that make its numbers from the shuffled orders, defined in the unit's own file (Ka21.cpp,
// Ka22.cpp, Gen21.cpp, Gen22.cpp).
#pragma once
#include <array>

#include "units/addsub/column/column_board.h"

namespace pk::addsub {

extern const AdditionBoard kKa21Board;
extern const AdditionBoard kKa22Board;
extern const ColumnBoard kGen21Board;
extern const ColumnForm kGen21CheckForm;  // GEN21's check by addition
extern const ColumnBoard kGen22Board;

// KA21's addends of menu row 1 to 8 from the orders' elements S1, S2 and S3 (each 1 to 9).
Addends ka21_addends(int row, int s1, int s2, int s3);
// KA22's addends of menu row 1 to 6 from S1 to S7 (s[1] to s[7], each 1 to 9).
Addends ka22_addends(int row, const std::array<int, 8>& s);

// GEN21's two-digit difference: the minuend's tens a and ones b, the subtrahend's c and d.
struct Difference {
  int a = 0, b = 0, c = 0, d = 0;
  int minuend() const { return 10 * a + b; }
  int subtrahend() const { return 10 * c + d; }
  bool borrows() const { return b < d; }
};
// Of menu row 1 to 8 from S1, S2 and S3 (each 1 to 9).
Difference gen21_digits(int row, int s1, int s2, int s3);

// GEN22's three-digit difference: the minuend's hundreds, tens and ones, the subtrahend's.
struct LargeDifference {
  int h1 = 0, t1 = 0, o1 = 0;
  int h2 = 0, t2 = 0, o2 = 0;
  int minuend() const { return 100 * h1 + 10 * t1 + o1; }
  int subtrahend() const { return 100 * h2 + 10 * t2 + o2; }
  bool ones_borrow() const { return o1 < o2; }
  bool tens_borrow() const { return t1 - t2 - (ones_borrow() ? 1 : 0) < 0; }
};
enum class Gen22Kind { DoubleBorrow, TensBorrow, OnesBorrow, NoBorrow };
// Of a kind from entry k of the six orders: e[0] to e[5] are Shuffle2, Shuffle3 and the unit's
// four digit orders at k (whatever they hold, 0 included).
LargeDifference gen22_digits(Gen22Kind kind, const std::array<int, 6>& e);

}  // namespace pk::addsub
