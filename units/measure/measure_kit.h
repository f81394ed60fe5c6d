// What the measurement units' kits share: the draws of their generators and the outcome of one
// try at an answer field.
#pragma once

namespace pk::measure {

// floor(random_number(1) x n): 0 to n - 1 (0 when n is 0).
int rnd(int n);

enum class Try { Right, Wrong, Escaped };
// The judgement of a typed value: OK0 when it is the right one, else NG0 with its hint.
Try judged(double typed, double right);

}  // namespace pk::measure
