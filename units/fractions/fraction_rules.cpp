#include "units/fractions/fraction_rules.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace pk::fractions {

int common_divisor(int a, int b) { return std::gcd(std::abs(a), std::abs(b)); }

bool reducible(int numerator, int denominator) {
  return common_divisor(numerator, denominator) >= 2;
}

bool common_denominator(double typed, int d, int e) {
  if (!(typed >= 1) || typed > 1e9 || std::floor(typed) != typed) return false;
  const long m = static_cast<long>(typed);
  return d != 0 && e != 0 && m % d == 0 && m % e == 0;
}

}  // namespace pk::fractions
