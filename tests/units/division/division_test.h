// What the tests of the written-division units add to the written-calculation fixture: the
// division a question shows, a pupil who answers the steps of the board for it, and a check that
// every set passes and asks only divisions of its row and level.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/units/multiply/written_test.h"
#include "units/division/written_division.h"

namespace pk {

using division::Division;
using division::Estimate;

// The division of the question line ("157 ÷ 3 を ひっ算で" on row 2).
inline Division shown_division() {
  const std::vector<int> n = numbers_in(2, 2, 20);
  if (n.size() < 2) return {};
  return {n[0], n[1]};
}

// The digit of the board's step whose field is at (column, row), for the division shown; -1 when
// no step has its field there.
inline long board_digit_at(Estimate estimate, int column, int row) {
  for (const division::ColumnStep& c : division::column_steps(shown_division(), estimate))
    if (c.column == column && c.row == row) return c.digit;
  return -1;
}

class DivisionTest : public WrittenTest {
 protected:
  // The board's steps of the division shown, every one a full-width key; `divisions` keeps the
  // divisions met.
  StepTable board(Estimate estimate) {
    return [this, estimate] {
      const Division d = shown_division();
      divisions.push_back(d);
      Steps s;
      for (const division::ColumnStep& c : division::column_steps(d, estimate))
        s.push_back({c.column, c.row, Entry::FullWidthKey, c.digit});
      return s;
    };
  }
  // Every set passes with the board's steps, and every division it asks fits its row and level.
  using Fits = std::function<bool(int row, int level, const Division& d)>;
  void expect_every_set_fits(const std::string& counts, Estimate estimate, const Fits& fits) {
    for (int sel = 1; sel <= 32; ++sel) {
      divisions.clear();
      expect_table_pass(sel, table_cell(counts, sel), board(estimate));
      const SetPlace p = set_place(sel);
      for (const Division& d : divisions)
        EXPECT_TRUE(fits(p.row, p.level, d))
            << "set " << sel << ": " << d.dividend << " / " << d.divisor;
    }
  }

  std::vector<Division> divisions;
};

}  // namespace pk
