#include "drill_common/division_board.h"

#include <algorithm>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

namespace {

constexpr int kLastColumn = 14;     // the dividend's last digit (the zeros put on included)
constexpr int kDividendColour = 4;  // green, as the column form's first number
constexpr int kDivisorColour = 5;   // cyan, as its second
constexpr int kMovedColour = 6;     // yellow: what the move and the further working put on
constexpr int kRuleColour = 15;
constexpr int kArrowColour = 13;  // yellow

// The digits of v from the left, at least `least` of them (zeros in front).
std::vector<int> digits_of(int v, int least) {
  std::string text = std::to_string(v);
  if (static_cast<int>(text.size()) < least) text.insert(0, least - text.size(), '0');
  std::vector<int> out;
  for (const char c : text) out.push_back(c - '0');
  return out;
}

// The dividend's digits on the board, from the left: those written (with a 0 before the point
// where it has no whole part), the zeros the move puts after them, the zeros put on to work the
// quotient's places; and where the moved ones stand.
struct DividendDigits {
  std::vector<int> digits;
  int written = 0;
  int moved_zeros = 0;
  int ones = 0;  // index of the digit of place 0
  int place_of(int index) const { return ones - index; }
  int index_of(int place) const { return ones - place; }
};

DividendDigits dividend_digits(const LongDivision& d) {
  DividendDigits b;
  b.digits = digits_of(d.dividend, d.dividend_places + 1);
  b.written = static_cast<int>(b.digits.size());
  b.moved_zeros = std::max(0, d.divisor_places - d.dividend_places);
  b.ones = b.written - d.dividend_places - 1 + d.divisor_places;
  const int kept = std::max(0, d.dividend_places - d.divisor_places);
  const int further = std::max(0, d.quotient_places - kept);
  b.digits.insert(b.digits.end(), b.moved_zeros + further, 0);
  return b;
}

int column_of_index(const DividendDigits& b, int index) {
  return kLastColumn - 2 * (static_cast<int>(b.digits.size()) - 1 - index);
}

std::string full_width_digit(int v) { return to_full_width(std::to_string(v)); }

// A digit of a number on the board in text colour `colour`.
void show_digit(int column, int row, int v, int colour) {
  set_colour(colour);
  print_at(column, row, full_width_digit(v));
}

// The point at the foot of the gap before column `column` (after the digit left of it).
void point_before(int column, int row, int graphics_colour) {
  filled_box(16 * column - 2, 33 * row + 24, 4, 4, graphics_colour);
}

// The arrow of a moved point under a number's digits, from the gap before `from` to the gap
// before `to`.
void move_arrow(int from, int to, int row) {
  const double y = 33 * row + 29;
  const double x0 = 16 * from, x1 = 16 * to;
  draw_line(at(x0, y), at(x0 + 3, y + 3), kArrowColour, kStyleSolid);
  draw_line(at(x0 + 3, y + 3), at(x1 - 3, y + 3), kArrowColour, kStyleSolid);
  draw_line(at(x1 - 3, y + 3), at(x1, y), kArrowColour, kStyleSolid);
  arrow_head(at(x1, y), at(x1 - 3, y + 3), kArrowColour, 5);
}

// The divisor's digits as written (a 0 before the point where it has no whole part); its last
// digit stands two columns before the bracket.
std::vector<int> divisor_digits(const LongDivision& d) {
  return digits_of(d.divisor, d.divisor_places + 1);
}
int divisor_last_column(const DividendDigits& b) { return column_of_index(b, 0) - 3; }

// The rule under a product on `row` from the column `left` to the column `right`.
void product_rule(int row, int left, int right) {
  const double y = 33 * (row + 1) - 2;
  draw_line(at(16 * left, y), at(16 * (right + 2) - 1, y), kRuleColour, kStyleSolid);
}

// The digits of v from the ones up: digit k of v.
int digit_at(int v, int k) {
  for (int i = 0; i < k; ++i) v /= 10;
  return v % 10;
}
int digit_count(int v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}

// The steps of one division, built digit by digit of the quotient: the point before the first
// place, the unit's lead, the digit stood, its product and difference, the next digit brought
// down. A step that is not asked hands what it would have drawn to the next (`pending_`).
class BoardSteps {
 public:
  BoardSteps(const LongDivision& d, const LeadOf& lead)
      : b_(dividend_digits(d)), work_(working_of(d)), lead_(lead) {}

  std::vector<ColumnStep> steps() {
    for (size_t i = 0; i < work_.size(); ++i) {
      const QuotientDigit& w = work_[i];
      const bool more = i + 1 < work_.size();
      if (w.place == -1) add({Work::Point, -1, column(-1), kBoardQuotientRow, quotient_point()});
      if (lead_) lead_digit(w);
      stand(w);
      if (w.digit > 0) multiply_and_subtract(w, more);
      // Before the first product the partials stand on the dividend's row.
      if (more && written_) bring_down(w, i + 2 == work_.size());
    }
    return std::move(steps_);
  }

 private:
  int column(int place) const { return column_of_index(b_, b_.index_of(place)); }

  // A step, drawing first what the steps before it left pending.
  void add(ColumnStep s) {
    s.before = [first = pending_, then = s.before] {
      first();
      then();
    };
    pending_ = [] {};
    steps_.push_back(std::move(s));
  }

  // The quotient's point, over the dividend's moved point (the field of the first place after it
  // leaves it whole: Entry::FullWidthKeyAfterPoint).
  std::function<void()> quotient_point() const {
    return [dot = column(-1)] { point_before(dot, kBoardQuotientRow, 2 * kMovedColour + 1); };
  }

  // What the unit asks before the digit (the trials beside the board), and draws when its field
  // opens.
  void lead_digit(const QuotientDigit& w) {
    DigitLead l = lead_(w);
    for (ColumnStep& s : l.steps) add(std::move(s));
    pending_ = [first = pending_, then = l.then] {
      first();
      then();
    };
  }

  void stand(const QuotientDigit& w) {
    add({Work::Quotient, w.digit, column(w.place), kBoardQuotientRow});
  }

  // The product under the partial dividend from its ones, the rule under it, and the difference;
  // a difference of 0 with digits to come is not written.
  void multiply_and_subtract(const QuotientDigit& w, bool more) {
    const int product_row = row_ + 1;
    const int high = w.place + digit_count(w.product) - 1;
    for (int k = 0; k < digit_count(w.product); ++k)
      add({Work::Product, digit_at(w.product, k), column(w.place + k), product_row});
    written_ = true;
    row_ = product_row + 1;
    pending_ = [product_row, left = column(high), right = column(w.place)] {
      product_rule(product_row, left, right);
    };
    line_empty_ = w.difference == 0 && more;
    if (line_empty_) return;
    for (int k = 0; k < digit_count(w.difference); ++k)
      add({Work::Difference, digit_at(w.difference, k), column(w.place + k), row_});
  }

  // The next digit brought down beside the difference (a zero put on past the dividend's digits);
  // a 0 that would come down alone is stood over instead, unless it is the last.
  void bring_down(const QuotientDigit& w, bool last_next) {
    const int next = b_.index_of(w.place - 1);
    if (line_empty_ && b_.digits[next] == 0 && !last_next) return;
    line_empty_ = false;
    const int x = column(w.place - 1);
    const bool put_on = next >= b_.written + b_.moved_zeros;
    add({put_on ? Work::FurtherZero : Work::BringDown, b_.digits[next], x, row_,
         [x, put_on, target = row_] {
           if (put_on) show_digit(x, kBoardDividendRow, 0, kMovedColour);
           digit_arrow(16 * x + 16, 33 * kBoardDividendRow + 31, 16 * x + 16, 33 * target + 2,
                       kArrowColour);
         }});
  }

  const DividendDigits b_;
  const std::vector<QuotientDigit> work_;
  const LeadOf& lead_;
  std::vector<ColumnStep> steps_;
  std::function<void()> pending_ = [] {};
  int row_ = kBoardDividendRow;  // the row of the partial dividend
  bool written_ = false;         // a product stands under the dividend
  bool line_empty_ = false;      // the partial's row shows no digit yet (a difference of 0)
};

}  // namespace

std::vector<QuotientDigit> working_of(const LongDivision& d) {
  const DividendDigits b = dividend_digits(d);
  std::vector<QuotientDigit> work;
  int partial = 0;
  for (int i = 0; i < static_cast<int>(b.digits.size()); ++i) {
    partial = 10 * partial + b.digits[i];
    const int place = b.place_of(i);
    if (work.empty() && partial < d.divisor && place > 0) continue;
    const int q = partial / d.divisor;
    work.push_back({partial, place, q, q * d.divisor, partial - q * d.divisor});
    partial = work.back().difference;
  }
  return work;
}

std::vector<ColumnStep> column_steps(const LongDivision& d, const LeadOf& lead) {
  return BoardSteps(d, lead).steps();
}

void draw_division_board(const LongDivision& d) {
  const DividendDigits b = dividend_digits(d);
  for (int i = 0; i < b.written; ++i)
    show_digit(column_of_index(b, i), kBoardDividendRow, b.digits[i], kDividendColour);
  if (d.dividend_places > 0) {
    point_before(column_of_index(b, b.written - d.dividend_places), kBoardDividendRow,
                 2 * kDividendColour + 1);
  }
  const std::vector<int> v = divisor_digits(d);
  const int last = divisor_last_column(b);
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i)
    show_digit(last - 2 * (n - 1 - i), kBoardDividendRow, v[i], kDivisorColour);
  if (d.divisor_places > 0) {
    point_before(last - 2 * (d.divisor_places - 1), kBoardDividendRow, 2 * kDivisorColour + 1);
  }
  // The bracket: the line over the dividend and the curve before it.
  const double x = 16 * (column_of_index(b, 0) - 1) + 6;
  const double y = 33 * kBoardDividendRow + 1;
  draw_line(at(x, y), at(16 * (kLastColumn + 2) + 4, y), kRuleColour, kStyleSolid);
  draw_line(at(x, y), at(x + 6, y + 10), kRuleColour, kStyleSolid);
  draw_line(at(x + 6, y + 10), at(x + 6, y + 21), kRuleColour, kStyleSolid);
  draw_line(at(x + 6, y + 21), at(x, y + 31), kRuleColour, kStyleSolid);
}

void move_points(const LongDivision& d) {
  if (d.divisor_places == 0) return;
  const DividendDigits b = dividend_digits(d);
  const int moved = 2 * kMovedColour + 1;
  // The divisor: from after its ones to after its last digit.
  const int last = divisor_last_column(b);
  move_arrow(last - 2 * (d.divisor_places - 1), last + 2, kBoardDividendRow);
  point_before(last + 2, kBoardDividendRow, moved);
  // The dividend: the same number of places, zeros put on where it has too few.
  for (int k = 0; k < b.moved_zeros; ++k)
    show_digit(column_of_index(b, b.written + k), kBoardDividendRow, 0, kMovedColour);
  const int from = column_of_index(b, b.written - d.dividend_places);
  const int to = column_of_index(b, b.ones) + 2;
  move_arrow(from, to, kBoardDividendRow);
  point_before(to, kBoardDividendRow, moved);
}

void point_remainder(const LongDivision& d) {
  const std::vector<ColumnStep> steps = column_steps(d);
  if (steps.empty()) return;
  const int row = steps.back().row;
  const DividendDigits b = dividend_digits(d);
  const int ones = b.written - d.dividend_places - 1;  // the dividend's ones as written
  const int remainder = working_of(d).back().difference;
  // The remainder's digits end at the last place; zeros in front up to the written ones.
  const int last = static_cast<int>(b.digits.size()) - 1;
  for (int i = last - digit_count(remainder); i >= ones; --i) {
    const int column = column_of_index(b, i);
    blank_cells(column, row, 2);
    show_digit(column, row, 0, kMovedColour);
  }
  if (ones < last) point_before(column_of_index(b, ones + 1), row, 2 * kMovedColour + 1);
}

}  // namespace pk
