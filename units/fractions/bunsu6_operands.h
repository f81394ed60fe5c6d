// The operands of a BUNSU6 question, read from the orders (S1 = Shuffle1(q), S2 = Shuffle2(q + 1),
// S3 = Shuffle3(q + 1)) and, in rows 3, 4 and 8, the random generator: the first fraction a/d,
// the second b/e and the whole part w of the first number (rows 6 and 8; 0 elsewhere). Exposed
// for the tests, which run the rule over every order.
#pragma once

namespace pk::fractions {

struct Operands {
  int a = 0, d = 1, b = 0, e = 1, w = 0;
};

// `previous_sum` is a + b + d of the question before (row 6's whole part), -1 at the first.
Operands bunsu6_operands(int row, int s1, int s2, int s3, int previous_sum);

}  // namespace pk::fractions
