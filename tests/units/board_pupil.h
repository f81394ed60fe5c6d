// A pupil at the written-division board (drill_common/division_board.h) who reads what the board
// shows and works each digit out itself, as on paper: the quotient's digit from the division on
// row 2 and the column it stands in over the dividend, a product from the divisor and the digit
// just stood on row 4, a difference from the two numbers above it, a digit brought down from the
// dividend's row, and a trial quotient beside the board from what its line says ("見当 8÷2 →",
// "なら 9 を たてる →", "1へらして →" under the product of the trial before). The division
// units' tests and the written decimals' tests share it.
#pragma once
#include <cctype>
#include <string>
#include <vector>

#include "tests/units/unit_test.h"

namespace pk::board_pupil {

constexpr int kQuotientRow = 4;
constexpr int kDividendRow = 5;
constexpr int kSideColumn = 18;  // the lines beside the board begin here

// The digit whose character begins at (column, row), or -1.
inline int digit_in(int column, int row) {
  if (column < 0 || column >= 40 || window_text_cell(column, row).trail) return -1;
  const std::string t = half_seen(row, column, 2);
  return t.size() == 1 && std::isdigit(static_cast<unsigned char>(t[0])) ? t[0] - '0' : -1;
}
// The number whose last digit stands at (column, row), read leftwards over the board's columns
// until a cell without a digit.
inline long number_ending_at(int column, int row) {
  long v = 0, scale = 1;
  for (int c = column; digit_in(c, row) >= 0; c -= 2, scale *= 10) v += digit_in(c, row) * scale;
  return v;
}
// The first column of the dividend on row 5: the second run of digits, after the divisor's and
// the blank before the bracket.
inline int dividend_column() {
  int runs = 0;
  bool in_run = false;
  for (int c = 0; c < kSideColumn; ++c) {
    const bool digit = digit_in(c, kDividendRow) >= 0;
    const bool trail = window_text_cell(c, kDividendRow).trail;
    if (digit && !in_run && ++runs == 2) return c;
    if (!trail) in_run = digit;
  }
  return -1;
}
// The digit stood last: the rightmost one on the quotient row over the board; its column.
struct Stood {
  int column = -1;
  int digit = 0;
};
inline Stood last_stood() {
  for (int c = kSideColumn - 1; c >= 0; --c)
    if (digit_in(c, kQuotientRow) >= 0) return {c, digit_in(c, kQuotientRow)};
  return {};
}
inline int digit_of(long v, int k) {
  for (int i = 0; i < k; ++i) v /= 10;
  return static_cast<int>(v % 10);
}

// The division as the pupil sees it: the dividend's digits as a whole number with its places as
// written, the divisor likewise; the pupil moves both points by the divisor's places.
struct Seen {
  long long dividend = 0;
  int dividend_places = 0;
  long long divisor = 1;
  int divisor_places = 0;
};

// The digit of the quotient of place p (0 the ones of the moved point, -1 the tenths).
inline int quotient_digit(const Seen& s, int p) {
  // dividend / 10^dp ÷ (divisor / 10^sp) x 10^-p = dividend x 10^(sp - dp - p) / divisor.
  long long n = s.dividend, d = s.divisor;
  for (int k = s.divisor_places - s.dividend_places - p; k > 0; --k) n *= 10;
  for (int k = s.divisor_places - s.dividend_places - p; k < 0; ++k) d *= 10;
  return static_cast<int>(n / d % 10);
}

// A trial quotient beside the board: the line's own words say what it is.
inline int trial_at(int column, int row) {
  const std::string line = half_seen(row, kSideColumn, column - kSideColumn);
  const std::vector<int> n = numbers_in(row, kSideColumn, column - kSideColumn);
  if (line.find("見当") != std::string::npos) return n.size() == 2 ? n[0] / n[1] : -1;
  if (line.find("たてる") != std::string::npos) return n.empty() ? -1 : n[0];
  // The trial before, in its product line: the line above, or above the remainder's line.
  int above = row - 1;
  if (half_seen(above, kSideColumn, 40 - kSideColumn).find("あまり") != std::string::npos) --above;
  const std::vector<int> product = numbers_in(above, kSideColumn, 40 - kSideColumn);
  if (product.size() < 2) return -1;
  if (line.find("へらして") != std::string::npos) return product[1] - 1;
  if (line.find("ふやして") != std::string::npos) return product[1] + 1;
  return -1;
}

// The digit of the board's field at (column, row), or -1 where the pupil sees no such field.
inline int digit_at(const Seen& s, int column, int row) {
  if (column >= kSideColumn) return trial_at(column, row);
  const int first = dividend_column();
  if (first < 0) return -1;
  // The divisor made whole, and where the dividend's ones stand once its point moved as far.
  long long divisor = s.divisor;
  const int written =
      std::max(static_cast<int>(std::to_string(s.dividend).size()), s.dividend_places + 1);
  const int ones = first + 2 * (written - s.dividend_places - 1 + s.divisor_places);
  if (row == kQuotientRow) return quotient_digit(s, (ones - column) / 2);
  const Stood q = last_stood();
  if (q.column < 0) return -1;
  if ((row - kDividendRow) % 2 == 1) {  // a product's row
    return digit_of(divisor * q.digit, (q.column - column) / 2);
  }
  if (column > q.column) return digit_in(column, kDividendRow);  // brought down
  const long difference = number_ending_at(q.column, row - 2) - number_ending_at(q.column, row - 1);
  return digit_of(difference, (q.column - column) / 2);
}

}  // namespace pk::board_pupil
