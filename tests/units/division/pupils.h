// The division units' pupils: each reads the question of the open field at (column, row) off the
// screen and works out its right answer, for the units' own tests and for the runs from the
// contents menu.
#pragma once
#include <string>
#include <vector>

#include "tests/units/unit_test.h"

namespace pk::division_pupils {

// JYO31: a practice line "(q)  17 ÷ 5 ＝ __ あまり __" (fields at columns 22 and 32), or in the
// challenge "72÷9=" before the field.
constexpr int kQuotientColumn = 22;
constexpr int kRemainderColumn = 32;
struct Line {
  int dividend = 0;
  int divisor = 0;
};
inline Line jyo31_line(int row) {
  const std::vector<int> v = numbers_in(row, 11, 8);
  return v.size() == 2 ? Line{v[0], v[1]} : Line{};
}
inline int jyo31(int c, int r) {
  if (shared.Selection == 33) {
    const std::vector<int> v = numbers_in(r, c - 6, 6);
    return v.size() == 2 && v[1] != 0 ? v[0] / v[1] : -1;
  }
  const Line l = jyo31_line(r);
  if (l.divisor == 0) return -1;
  return c == kRemainderColumn ? l.dividend % l.divisor : l.dividend / l.divisor;
}

// JYO41: the answer of the field at (c, r) of a question of row `kind` at `level`.
inline long jyo41_for(int kind, int level, int c, int r) {
  const std::vector<int> top = numbers_in(2, 4, 36);
  const std::vector<int> line = numbers_in(r, 4, c - 4);
  switch (kind) {
    case 1:  // d × q ＋ r ＝
      return line.size() == 3 ? line[0] * line[1] + line[2] : -1;
    case 2:  // A ÷ □ ＝ q あまり r: the divisor
      return top.size() == 3 ? (top[0] - top[2]) / top[1] : -1;
    case 3:  // a ÷ b ＝ c, then X ÷ Y ＝ (levels 1, 2) or □ ÷ Y ＝ c (3, 4)
      if (level <= 2) return line.size() == 2 ? line[0] / line[1] : -1;
      return top.size() == 3 ? top[0] * (numbers_in(7, 4, 30).at(0) / top[1]) : -1;
    case 4:  // A ÷ B ＝ A' ÷ __, then A ÷ B ＝ __
      if (r == 7) return line.size() == 3 ? line[1] / (line[0] / line[2]) : -1;
      return line.size() == 2 ? line[0] / line[1] : -1;
    case 5:
      return line.size() == 2 ? line[0] / line[1] : -1;
    case 6:  // A ÷ B ＝ __ あまり __
      if (line.size() == 3) return top[0] % top[1];
      return line.size() == 2 ? line[0] / line[1] : -1;
    default:
      if (level <= 2) return top.at(0) - 1;          // □ ÷ d: the largest remainder
      if (level == 3) return top.at(0) + 1;          // remainder r: the least divisor
      return top.at(0) * top.at(1) + top.at(0) - 1;  // □ ÷ d ＝ q あまり ○
  }
}
// The row the question in play stands for: row 8 takes rows 1 to 7 in turn.
inline int jyo41_kind() {
  const SetPlace p = set_place(shared.Selection);
  return p.row == 8 ? (header_question() - 1) % 7 + 1 : p.row;
}
inline long jyo41(int c, int r) {
  return jyo41_for(jyo41_kind(), set_place(shared.Selection).level, c, r);
}

// JYO42: the line before the field from column 4: "60 は 10 が" asks the count of tens (or
// hundreds), "6 ÷ 3 ＝" a quotient: the first number by the second either way.
inline int jyo42(int c, int r) {
  const std::vector<int> v = numbers_in(r, 4, c - 4);
  return v.size() == 2 && v[1] != 0 ? v[0] / v[1] : -1;
}

}  // namespace pk::division_pupils
