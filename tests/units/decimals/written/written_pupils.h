// What the decimal units' pupils read off the screen: the question on row 2 ("3.4 ＋ 1.25 ＝",
// "7.4 ÷ 0.3 ＝ _ あまり"), its two numbers exactly, its sign, and the exact answers worked from
// them.
#pragma once
#include <string>

#include "tests/units/board_pupil.h"
#include "tests/units/unit_test.h"
#include "units/decimals/written/written_kit.h"

namespace pk {

namespace written = decimals::written;
using decimals::Decimal;

struct SeenQuestion {
  Decimal a, b;
  std::string sign;  // "＋", "－", "×" or "÷"
  bool remainder = false;
  int remainder_column = -1;  // where "あまり" stands
};

// The question on row 2; false when none shows.
inline bool question_seen(SeenQuestion& q) {
  const std::string line = seen(2, 2, 38);
  auto number_from = [&line](size_t& i, Decimal& d) {
    const size_t start = line.find_first_of("0123456789.", i);
    if (start == std::string::npos) return false;
    i = line.find_first_not_of("0123456789.", start);
    if (i == std::string::npos) i = line.size();
    const std::optional<Decimal> read = decimals::parse_decimal(line.substr(start, i - start));
    if (read) d = *read;
    return read.has_value();
  };
  size_t i = 0;
  if (!number_from(i, q.a)) return false;
  const size_t next = line.find_first_of("0123456789.", i);
  if (next == std::string::npos) return false;
  q.sign = trim_text(line.substr(i, next - i));
  if (!number_from(i, q.b)) return false;
  const size_t r = line.find("あまり");
  q.remainder = r != std::string::npos;
  q.remainder_column = q.remainder ? 2 + static_cast<int>(r) : -1;
  return true;
}

// a ÷ b when it ends within six places; the whole quotient when `whole` is asked.
inline Decimal quotient_of(Decimal a, Decimal b, bool whole = false) {
  const int p = std::max(a.places, b.places);
  const long long x = at_places(a, p).units, y = at_places(b, p).units;
  if (whole) return {x / y, 0};
  for (int k = 0; k <= 6; ++k) {
    const long long scaled = x * decimals::power_of_ten(k);
    if (scaled % y == 0) return shortest(Decimal{scaled / y, k});
  }
  ADD_FAILURE() << "no quotient within six places";
  return {};
}

// The text a pupil types for d: without the zeros at the end of its places.
inline std::string keys_of(Decimal d) { return typed_keys(decimal_text(d)); }

// SYOSU51's board: the answer row, and the column of the last place (origin column 6, ten bytes a
// number).
constexpr int kSyosu51AnswerRow = 7;
constexpr int kSyosu51LastColumn = 16;

// The question's sum or difference, at the places of its longer number.
inline Decimal syosu51_result(const SeenQuestion& q) {
  return q.sign == "＋" ? q.a + q.b : q.a - q.b;
}
// The right keys at the field: a digit of the answer row, or the answer on row 2.
inline std::string syosu51_keys(int column, int row) {
  SeenQuestion q;
  if (!question_seen(q)) return "<Esc>";
  const Decimal r = syosu51_result(q);
  if (row == 2) return keys_of(r);
  if (row != kSyosu51AnswerRow) return "<Esc>";
  const int place = (kSyosu51LastColumn - column) / 2;
  return std::to_string(r.units / decimals::power_of_ten(place) % 10);
}

// SYOSU52's screens: the multiplication's column form from row 4; a quotient on the written-
// division board (tests/units/board_pupil.h), the field of the places its divisor's point moves
// at (18, 6) beside it.
constexpr int kSyosu52ProductRow = 4;
constexpr int kSyosu52MoveColumn = 18;
constexpr int kSyosu52MoveRow = 6;

// The right answer of the step at the field: a product's, or one typed on row 2.
inline Decimal syosu52_answer(const SeenQuestion& q, int column, int row) {
  if (q.sign == "×") {
    // By a two-digit multiplier the partial products on rows 6 and 7 and their sum on row 8,
    // else the product on row 6; the count of its places three rows below it.
    const long long m = q.b.units;
    const int product_row = m >= 10 ? kSyosu52ProductRow + 4 : kSyosu52ProductRow + 2;
    if (m >= 10 && row == kSyosu52ProductRow + 2) return {q.a.units * (m % 10), 0};
    if (m >= 10 && row == kSyosu52ProductRow + 3) return {q.a.units * (m / 10), 0};
    if (row == product_row) return {q.a.units * m, 0};
    if (row == product_row + 3) return {q.a.places + q.b.places, 0};
    return q.a * q.b;
  }
  if (!q.remainder) return quotient_of(q.a, q.b);
  const Decimal whole = quotient_of(q.a, q.b, true);
  if (column < q.remainder_column) return whole;
  return q.a - q.b * whole;
}
// The keys of the right answer: the product's digits on the board typed from the ones, a digit
// of the division board alone, the places the divisor's point moves alone.
inline std::string syosu52_keys(int column, int row) {
  SeenQuestion q;
  if (!question_seen(q)) return "<Esc>";
  if (q.sign == "÷" && row != 2) {
    if (column == kSyosu52MoveColumn && row == kSyosu52MoveRow) return std::to_string(q.b.places);
    const int digit = board_pupil::digit_at({.dividend = q.a.units,
                                             .dividend_places = q.a.places,
                                             .divisor = q.b.units,
                                             .divisor_places = q.b.places},
                                            column, row);
    return digit < 0 ? "<Esc>" : std::to_string(digit);
  }
  const Decimal v = syosu52_answer(q, column, row);
  if (q.sign == "×" && row >= kSyosu52ProductRow + 2 && row <= kSyosu52ProductRow + 4) {
    const std::string d = text_with_places(v);
    return typed_keys(std::string(d.rbegin(), d.rend()));
  }
  return keys_of(v);
}

}  // namespace pk
