// A pupil for BUNJYOU6 and BUNJYO6: reads the problem off rows 1 to 3 (fractions, whole numbers,
// whole parts and the signs between them), and answers each of a question's steps in turn: the
// improper numerators, the product grid with every common factor cancelled, the product fraction,
// and the whole or the mixed number. Its keys for a step can be changed (`instead`) to try a
// wrong or an unreduced answer.
#pragma once
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/fractions/fraction_test.h"

namespace pk {

// A factor of the problem as a fraction (a whole number over 1), a divisor already turned over.
struct Factor {
  long n = 1, d = 1;
  long improper = 0;  // a mixed number's improper numerator (0: it was no mixed number)
};

// The numbers and signs of a text row left of the key help, by the column of their first cell.
struct RowItem {
  int column = 0;
  long value = 0;
  char sign = 0;  // 'x' or '/' for "×" and "÷"; 0 for a number
};
inline std::vector<RowItem> row_items(int row) {
  std::vector<RowItem> out;
  int next_digit_column = -1;
  for (int c = 0; c < 30; ++c) {
    const TextCell& cell = window_text_cell(c, row);
    if (cell.trail || cell.text.empty()) continue;
    const std::string h = to_half_width(cell.text);
    if (h.size() == 1 && isdigit(static_cast<unsigned char>(h[0]))) {
      if (!out.empty() && out.back().sign == 0 && next_digit_column == c) {
        out.back().value = 10 * out.back().value + (h[0] - '0');
      } else {
        out.push_back({c, h[0] - '0', 0});
      }
      next_digit_column = c + static_cast<int>(cell.text.size());
    } else if (cell.text == "×" || cell.text == "÷") {
      out.push_back({c, 0, cell.text == "×" ? 'x' : '/'});
    }
  }
  return out;
}

// The problem's factors in order, a divisor turned over, and whether it divides.
struct Problem {
  std::vector<Factor> factors;  // after the reciprocals
  bool divides = false;
};
inline Problem read_problem() {
  const std::vector<RowItem> top = row_items(1), middle = row_items(2), bottom = row_items(3);
  struct Piece {
    int column;
    long n, d;
    bool fraction;
    char sign;
  };
  std::vector<Piece> pieces;
  for (const RowItem& t : top) {
    for (const RowItem& b : bottom) {
      if (b.sign == 0 && std::abs(b.column - t.column) <= 1)
        pieces.push_back({t.column, t.value, b.value, true, 0});
    }
  }
  for (const RowItem& m : middle) pieces.push_back({m.column, m.value, 1, false, m.sign});
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.column < b.column; });
  Problem p;
  char sign = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.sign) {
      sign = piece.sign;
      continue;
    }
    Factor f{piece.n, piece.d, 0};
    // A whole number just left of a fraction, with no sign between, is its whole part.
    if (!piece.fraction && i + 1 < pieces.size() && pieces[i + 1].fraction &&
        pieces[i + 1].column - piece.column <= 4) {
      const Piece& fraction = pieces[++i];
      f = {piece.n * fraction.d + fraction.n, fraction.d, piece.n * fraction.d + fraction.n};
    }
    if (sign == '/') {
      std::swap(f.n, f.d);
      p.divides = true;
    }
    p.factors.push_back(f);
    sign = 0;
  }
  return p;
}

// The grids of the two units: which layout each row's product grid has.
enum class ProductLayout { kOverOne, kOneOverTwo, kTwo, kThree };

// Keys of one step.
using StepKeys = std::vector<std::string>;

struct ProductPupil {
  // The layout of the product grid of each row (1 to 8).
  std::array<ProductLayout, 9> layouts{};
  // Rows whose product over 1 goes straight to the whole number (no product fraction).
  std::array<bool, 9> whole_after_grid{};
  // May change the keys of step `step` (0 the first) of a question into a try before the right
  // ones: true when it did, and the right keys then come at the next wait.
  std::function<bool(int step, std::string& keys)> before;
  int last_q = 0;
  int step_index = 0;
  std::deque<std::string> plan;
  long typed_third = 0;  // the third entry (E3) of the last product grid of two fractions

  static std::string d(long v) { return digits(static_cast<double>(v)); }

  void make_plan() {
    plan.clear();
    step_index = 0;
    const int row = (shared.Selection - 1) / 4 + 1;
    const Problem p = read_problem();
    // The improper numerators: one typed at (6, 5), two in a grid.
    std::vector<long> improper;
    for (const Factor& f : p.factors) {
      if (f.improper) improper.push_back(f.improper);
    }
    if (improper.size() == 1) plan.push_back(d(improper[0]) + "<Enter>");
    if (improper.size() == 2) {
      plan.push_back(d(improper[0]) + "<Right>" + d(improper[1]) + "<Enter>");
    }
    // The product grid with every common factor cancelled.
    std::vector<long> nums, dens;
    for (const Factor& f : p.factors) {
      nums.push_back(f.n);
      dens.push_back(f.d);
    }
    for (long& n : nums) {
      for (long& m : dens) {
        const long g = std::gcd(n, m);
        n /= g;
        m /= g;
      }
    }
    long n = 1, dd = 1;
    for (size_t i = 0; i < nums.size(); ++i) {
      n *= nums[i];
      dd *= dens[i];
    }
    switch (layouts[row]) {
      case ProductLayout::kOverOne:  // E1 x E3 over E2
        plan.push_back(d(dd) + "<Up>" + d(nums[0]) + "<Right>" + d(nums[1]) + "<Enter>");
        break;
      case ProductLayout::kOneOverTwo:  // E1 over E2 x E4
        plan.push_back(d(dens[0]) + "<Up>" + d(n) + "<Right>" + d(dens[1]) + "<Enter>");
        break;
      case ProductLayout::kTwo:
        typed_third = nums[1];
        plan.push_back(d(dens[0]) + "<Up>" + d(nums[0]) + "<Right>" + d(nums[1]) + "<Down>" +
                       d(dens[1]) + "<Enter>");
        break;
      case ProductLayout::kThree:
        plan.push_back(d(dens[0]) + "<Up>" + d(nums[0]) + "<Right>" + d(nums[1]) + "<Down>" +
                       d(dens[1]) + "<Right>" + d(dens[2]) + "<Up>" + d(nums[2]) + "<Enter>");
        break;
    }
    // The product fraction, then the whole or the mixed number.
    if (!(dd == 1 && whole_after_grid[row])) plan.push_back(d(dd) + "<Up>" + d(n) + "<Enter>");
    if (dd == 1) {
      plan.push_back(d(n) + "<Enter>");
    } else if (n > dd) {
      plan.push_back(d(n / dd) + "<Up>" + d(n % dd) + "<Down>" + d(dd) + "<Enter>");
    }
  }

  std::string operator()(int, int) {
    const int q = header_question();
    if (q == 0) return "";
    if (q != last_q) {
      last_q = q;
      make_plan();
    }
    if (plan.empty()) return "";
    std::string keys = plan.front();
    if (before && before(step_index, keys)) return keys;
    plan.pop_front();
    ++step_index;
    return keys;
  }
};

// The pupils of the two units.
inline ProductPupil multiplying_pupil() {
  using L = ProductLayout;
  ProductPupil p;
  p.layouts = {L::kOverOne, L::kOverOne, L::kOverOne, L::kTwo,  L::kTwo,
               L::kTwo,     L::kOverOne, L::kThree,   L::kThree};
  return p;
}
inline ProductPupil dividing_pupil() {
  using L = ProductLayout;
  ProductPupil p;
  p.layouts = {L::kOneOverTwo, L::kOneOverTwo, L::kOneOverTwo, L::kTwo,  L::kTwo,
               L::kTwo,        L::kTwo,        L::kThree,      L::kThree};
  p.whole_after_grid[3] = true;
  return p;
}

}  // namespace pk
