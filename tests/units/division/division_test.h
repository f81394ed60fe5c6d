// What the tests of the written-division units share: the division a question shows, a pupil who
// reads the board and works each digit out itself (tests/units/board_pupil.h), and a check that
// every set passes, asks its count of divisions, none twice, each of its row and level.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "tests/units/board_pupil.h"
#include "tests/units/unit_test.h"
#include "units/division/division_units.h"

namespace pk {

using division::Division;
using division::Estimate;

// The division of the question line ("157 ÷ 3 を ひっ算で" on row 2).
inline Division shown_division() {
  const std::vector<int> n = numbers_in(2, 2, 20);
  if (n.size() < 2) return {};
  return {n[0], n[1]};
}

// The digit the pupil works out for the field at (column, row) of the division shown.
inline int board_digit(int column, int row) {
  const Division d = shown_division();
  return board_pupil::digit_at({.dividend = d.dividend, .divisor = d.divisor}, column, row);
}

// The lines beside the board on rows 4 to 12, trimmed, to the last that shows.
inline std::vector<std::string> panel() {
  std::vector<std::string> lines;
  for (int row = 4; row <= 12; ++row) lines.push_back(trim_text(half_seen(row, 18, 22)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

class DivisionTest : public UnitTest {
 protected:
  // When the pupil types a wrong digit first: at field k (from 0, retries not counted) of
  // question q.
  using WrongAt = std::function<bool(int q, int k)>;

  // The pupil at the board: the digit it works out at each field (one more, 9 going round to 0,
  // where `wrong` says so, then the right one). `divisions` keeps the divisions met, one a
  // question; `met` counts the fields of each question, retries not counted.
  Pupil pupil(WrongAt wrong = nullptr) {
    divisions.clear();
    met.clear();
    return [this, wrong, q = 0, retry = false](int column, int row) mutable {
      const int now = header_question();
      if (now != q) {
        q = now;
        divisions.push_back(shown_division());
        met.push_back(0);
        retry = false;
      }
      const int digit = board_digit(column, row);
      EXPECT_GE(digit, 0) << "question " << q << ": no digit to work out at (" << column << ","
                          << row << ")";
      if (!retry && wrong && wrong(q, met.back())) {
        retry = true;
        return std::to_string((digit + 1) % 10);
      }
      retry = false;
      ++met.back();
      return std::to_string(digit);
    };
  }

  // Every set passes with the pupil at the board: its count of divisions, none twice, every one
  // of its row and level.
  using Fits = std::function<bool(int row, int level, const Division& d)>;
  void expect_every_set_passes(const division::WrittenDivisionUnit& unit, const Fits& fits) {
    for (int sel = 1; sel <= 32; ++sel) {
      SCOPED_TRACE("set " + std::to_string(sel));
      run_set(sel, pupil());
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(static_cast<int>(divisions.size()), table_cell(unit.counts, sel));
      const SetPlace p = set_place(sel);
      for (size_t i = 0; i < divisions.size(); ++i) {
        const Division& d = divisions[i];
        EXPECT_TRUE(fits(p.row, p.level, d)) << d.dividend << " / " << d.divisor;
        EXPECT_EQ(std::count(divisions.begin(), divisions.begin() + i, d), 0)
            << d.dividend << " / " << d.divisor << " twice";
      }
    }
  }

  std::vector<Division> divisions;  // one a question, as met
  std::vector<int> met;             // the fields of each question, retries not counted
};

}  // namespace pk
