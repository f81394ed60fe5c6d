// Rules about fractions that several fraction units judge by: whether a fraction can be reduced,
// and whether a typed number is a common denominator.
#pragma once

namespace pk::fractions {

// The greatest common divisor of two whole numbers (of their absolute values; 0 with 0 gives 0).
int common_divisor(int a, int b);
// Whether numerator / denominator can be reduced: a whole number from 2 up divides both.
bool reducible(int numerator, int denominator);
// Whether a typed value is a common denominator of d and e: a whole number of at least 1 that
// both divide. Fractions, 0 and negative numbers never are.
bool common_denominator(double typed, int d, int e);

}  // namespace pk::fractions
