// What the decimal units' pupils read off the screen: the question on row 2 ("3.4 ＋ 1.25 ＝",
// "7.4 ÷ 0.3 ＝ _ あまり"), its two numbers exactly, its sign, and the exact answers worked from
// them.
#pragma once
#include <string>

#include "tests/units/unit_test.h"
#include "units/decimals/written_decimal.h"

namespace pk {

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
    return decimals::read_decimal(line.substr(start, i - start), d);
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
  const long long x = decimals::at_places(a, p).units, y = decimals::at_places(b, p).units;
  if (whole) return {x / y, 0};
  for (int k = 0; k <= 6; ++k) {
    const long long scaled = x * decimals::power_of_ten(k);
    if (scaled % y == 0) return decimals::shortest({scaled / y, k});
  }
  ADD_FAILURE() << "no quotient within six places";
  return {};
}

// The text a pupil types for d: without the zeros at the end of its places.
inline std::string keys_of(Decimal d) {
  return typed_keys(decimals::decimal_text(decimals::shortest(d)));
}

}  // namespace pk
