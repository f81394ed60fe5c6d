#include "units/decimals/decimal.h"

#include <algorithm>

#include "state/shared_state.h"

namespace pk::decimals {

long long power_of_ten(int k) {
  long long p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

Decimal make_decimal(long long units, int places) {
  if (places < 0) return {units * power_of_ten(-places), 0};
  return shortest({units, places});
}

Decimal at_places(Decimal d, int places) {
  if (places <= d.places) return d;
  return {d.units * power_of_ten(places - d.places), places};
}

Decimal shortest(Decimal d) {
  while (d.places > 0 && d.units % 10 == 0) {
    d.units /= 10;
    --d.places;
  }
  return d;
}

std::optional<Decimal> parse_decimal(const std::string& text) {
  long long units = 0;
  int places = 0, digits = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (++digits > 15) return std::nullopt;
    units = 10 * units + (c - '0');
    if (point) ++places;
  }
  if (digits == 0) return std::nullopt;
  return Decimal{units, places};
}

std::string decimal_text(Decimal d) { return text_with_places(shortest(d)); }

std::string text_with_places(Decimal d) {
  const bool negative = d.units < 0;
  std::string digits = std::to_string(negative ? -d.units : d.units);
  if (d.places > 0) {
    if (static_cast<int>(digits.size()) <= d.places)
      digits.insert(0, d.places + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.places, ".");
  }
  return negative ? "-" + digits : digits;
}

int compare(Decimal a, Decimal b) {
  const int p = std::max(a.places, b.places);
  const long long x = at_places(a, p).units, y = at_places(b, p).units;
  return x < y ? -1 : x > y ? 1 : 0;
}

Decimal operator+(Decimal a, Decimal b) {
  const int p = std::max(a.places, b.places);
  return {at_places(a, p).units + at_places(b, p).units, p};
}

Decimal operator-(Decimal a, Decimal b) {
  const int p = std::max(a.places, b.places);
  return {at_places(a, p).units - at_places(b, p).units, p};
}

Decimal operator*(Decimal a, Decimal b) { return {a.units * b.units, a.places + b.places}; }

Decimal shifted(Decimal d, int k) {
  if (d.places >= k) return {d.units, d.places - k};
  return {d.units * power_of_ten(k - d.places), 0};
}

int digit_at(Decimal d, int k) {
  const Decimal moved = shifted(d, -k);  // the place's digit now stands in the ones
  long long whole = moved.units / power_of_ten(moved.places);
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
