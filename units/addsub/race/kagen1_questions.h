// The question types of KAGEN1 "たしざんとひきざん" and the mixes that choose among them, in a
// header of their own so that a test can run every type over every value of the orders.
#pragma once

namespace pk::addsub {

// The order values a question takes: Shuffle1, Shuffle2 and Shuffle3 at its index.
struct Orders {
  int s1;
  int s2;
  int s3;
};

// A question: the two numbers written and whether the second is taken away.
struct Kagen1Question {
  int first = 0;
  int second = 0;
  bool minus = false;
  int right() const { return minus ? first - second : first + second; }
};

// The operands of type 'A' to 'J' (A tens + tens, B tens + ones, C ones + nines, D two-digit +
// tens, E tens + two-digit, F two-digit + ones, G ones + two-digit, H tens - tens, I two-digit -
// tens, J two-digit - ones); D, E and I also draw a number from 20 to 99 at random.
Kagen1Question kagen1_type(char type, const Orders& s);

// A type drawn at random from a mix, after seeding the generator from the clock: the full mix
// (A to G 2 in 26 each, H to J 4 in 26 each), the additions A to G, the subtractions H to J.
enum class Mix { kFull, kAddition, kSubtraction };
char kagen1_mix(Mix mix);

// The type a set asks ('A' to 'J'), or the mix it draws from: '+' additions, '-' subtractions,
// '*' all.
char kagen1_set_type(int selection);

}  // namespace pk::addsub
