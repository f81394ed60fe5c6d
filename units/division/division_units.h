// What the tests check of the division units as a whole, each defined in its unit's file: the
// written-division units' descriptions (Jyo32.cpp, Jyo43.cpp, Jyo44.cpp, Jyo4.cpp) and the pools
// of JYO41 and JYO42, every question a row and level may ask, so that a test holds every set's
// pool against its count.
#pragma once
#include <vector>

#include "units/division/written_division.h"

namespace pk::division {

extern const WrittenDivisionUnit kJyo32;
extern const WrittenDivisionUnit kJyo43;
extern const WrittenDivisionUnit kJyo44;
extern const WrittenDivisionUnit kJyo4;

// JYO41's numbers of a question, as its row reads them: rows 1 and 2 the divisor, the quotient
// and the remainder; row 3 the divisor, the quotient and the number both are multiplied by; rows
// 4 to 6 the dividend, the divisor and the power of ten both share; row 7 the divisor (levels 1
// and 2), the remainder (3), the divisor and the quotient (4).
struct Jyo41Numbers {
  long x = 0, y = 0, z = 0;
  bool operator==(const Jyo41Numbers&) const = default;
};
// Of row 1 to 7 (row 8 takes one of each in turn).
std::vector<Jyo41Numbers> jyo41_pool(int row, int level);

// JYO42's divisions of row 1 to 7 at a level, and of the same rows in row 8 (the summary, by
// other divisors).
std::vector<Division> jyo42_pool(int row, int level);
std::vector<Division> jyo42_summary_pool(int row, int level);

}  // namespace pk::division
