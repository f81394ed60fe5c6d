// Decimals as the decimal units hold them: a whole number of steps of a power of ten (2.35 is
// 235 hundredths), so that sums, differences, products and moves of the point are exact and two
// values are compared digit for digit (0.1 + 0.2 is 0.3, never a binary fraction near it). Also
// the answer field that takes a decimal and the judgement of a typed one.
#pragma once
#include <optional>
#include <string>

#include "drill_common/pkw.h"

namespace pk::decimals {

// scaled / 10^places; kept with no trailing zero after the point (2.50 is held as 2.5).
struct Decimal {
  long long scaled = 0;
  int places = 0;
};

// `scaled` steps of 10^-places, trailing zeros dropped: make_decimal(250, 2) is 2.5.
Decimal make_decimal(long long scaled, int places = 0);
// A typed or written decimal: digits with at most one point ("0.3", "12", ".5", "3."); nothing
// else, not even a blank or a sign. Empty when the text is not such a number.
std::optional<Decimal> parse_decimal(const std::string& text);
// A decimal as a pupil writes it: "0.3", "12", "0.025" (a 0 before a leading point, no trailing
// zero after it).
std::string decimal_text(Decimal d);

// Negative, 0 or positive as a is below, equal to or above b.
int compare(Decimal a, Decimal b);
inline bool operator==(Decimal a, Decimal b) { return compare(a, b) == 0; }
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
