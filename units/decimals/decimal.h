// Decimals as the decimal units hold them: a whole number of units of a place (2.35 is 235
// hundredths), so that sums, differences, products and moves of the point are exact and two
// values are compared digit for digit (0.1 + 0.2 is 0.3, never a binary fraction near it). A
// value keeps the places it was written with (3.60 stays two places for the column board) and is
// compared by value (3.60 equals 3.6). Also the answer field that takes a decimal and the
// judgement of a typed one.
#pragma once
#include <optional>
#include <string>

#include "drill_common/pkw.h"

namespace pk::decimals {

// units / 10^places: 2.35 is {235, 2}, 3.60 is {360, 2}, 4 is {4}.
struct Decimal {
  long long units = 0;
  int places = 0;
};

// 10^k, k from 0.
long long power_of_ten(int k);
// `units` units of 10^-places in its shortest form: make_decimal(250, 2) is 2.5, and a negative
// `places` adds zeros to a whole number (make_decimal(1, -2) is 100).
Decimal make_decimal(long long units, int places = 0);
// The same value written to `places` places (at least its own).
Decimal at_places(Decimal d, int places);
// Without the zeros at the end of its places (3.60 is 3.6, 2.00 is 2).
Decimal shortest(Decimal d);
// A typed or written decimal: digits with at most one point ("0.3", "12", ".5", "3.", "3.60"
// with its two places); nothing else, not even a blank or a sign, and no more than 15 digits
// (beyond any answer). Empty when the text is not such a number.
std::optional<Decimal> parse_decimal(const std::string& text);
// A decimal as a pupil writes its value: "0.3", "12", "0.025" (a 0 before a leading point, no
// zero at the end of its places: 3.60 is "3.6").
std::string decimal_text(Decimal d);
// The same with all the places it holds: "0.06", "3.60", "12".
std::string text_with_places(Decimal d);

// Negative, 0 or positive as a is below, equal to or above b.
int compare(Decimal a, Decimal b);
inline bool operator==(Decimal a, Decimal b) { return compare(a, b) == 0; }
inline bool operator<(Decimal a, Decimal b) { return compare(a, b) < 0; }
// Worked as on paper: a sum or a difference at the places of the longer number (1.25 + 2.35 is
// 3.60), a product at the places of both (1.5 x 0.4 is 0.60).
Decimal operator+(Decimal a, Decimal b);
Decimal operator-(Decimal a, Decimal b);
Decimal operator*(Decimal a, Decimal b);
// The value times 10^k: the point moved k places to the right (to the left when k is negative).
Decimal shifted(Decimal d, int k);
// The digit of the place 10^k (k 0 the ones, -1 the tenths, -2 the hundredths ...).
int digit_at(Decimal d, int k);

// IN0 at (column, row) for a decimal: a text that is not a decimal (a second point, a lone point)
// is no answer, and the field opens again without a miss.
void decimal_field(int column, int row, int length, const std::string& unit = "");
// TypedText against the right value, exactly; NG0's hint compares the two as they order.
Judgement judge_decimal(Decimal right);

}  // namespace pk::decimals
