#include "units/decimals/decimal.h"

#include <cctype>

#include "state/shared_state.h"

namespace pk::decimals {

namespace {

long long power_of_ten(int k) {
  long long p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

// a and b written with the same number of places.
void align(Decimal& a, Decimal& b) {
  if (a.places < b.places) {
    a.scaled *= power_of_ten(b.places - a.places);
    a.places = b.places;
  } else if (b.places < a.places) {
    b.scaled *= power_of_ten(a.places - b.places);
    b.places = a.places;
  }
}

}  // namespace

Decimal make_decimal(long long scaled, int places) {
  while (places < 0) {
    scaled *= 10;
    ++places;
  }
  while (places > 0 && scaled % 10 == 0) {
    scaled /= 10;
    --places;
  }
  return {scaled, places};
}

std::optional<Decimal> parse_decimal(const std::string& text) {
  long long scaled = 0;
  int places = 0, digits = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (++digits > 17) return std::nullopt;  // beyond what the field can hold
    scaled = 10 * scaled + (c - '0');
    if (point) ++places;
  }
  if (digits == 0) return std::nullopt;
  return make_decimal(scaled, places);
}

std::string decimal_text(Decimal d) {
  const bool negative = d.scaled < 0;
  std::string digits = std::to_string(negative ? -d.scaled : d.scaled);
  if (d.places > 0) {
    if (static_cast<int>(digits.size()) <= d.places)
      digits.insert(0, d.places + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.places, ".");
  }
  return negative ? "-" + digits : digits;
}

int compare(Decimal a, Decimal b) {
  align(a, b);
  return a.scaled < b.scaled ? -1 : a.scaled > b.scaled ? 1 : 0;
}

Decimal operator+(Decimal a, Decimal b) {
  align(a, b);
  return make_decimal(a.scaled + b.scaled, a.places);
}

Decimal operator-(Decimal a, Decimal b) {
  align(a, b);
  return make_decimal(a.scaled - b.scaled, a.places);
}

Decimal operator*(Decimal a, Decimal b) {
  return make_decimal(a.scaled * b.scaled, a.places + b.places);
}

Decimal shifted(Decimal d, int k) { return make_decimal(d.scaled, d.places - k); }

int digit_at(Decimal d, int k) {
  const Decimal moved = shifted(d, -k);  // the place's digit now stands in the ones
  long long whole = moved.scaled / power_of_ten(moved.places);
  if (whole < 0) whole = -whole;
  return static_cast<int>(whole % 10);
}

void decimal_field(int column, int row, int length, const std::string& unit) {
  for (;;) {
    IN0(column, row, length, unit);
    if (shared.TypedText == kEscText || parse_decimal(shared.TypedText)) return;
  }
}

Judgement judge_decimal(Decimal right) {
  const std::optional<Decimal> given = parse_decimal(shared.TypedText);
  if (!given) return {false, 0, 0};
  const int order = compare(*given, right);
  return {order == 0, static_cast<double>(order), 0};
}

}  // namespace pk::decimals
