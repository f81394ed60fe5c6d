// SYOSU52's questions as a whole, defined in Syosu52.cpp: every question a row and level may ask,
// from which a set draws without repeating one, so that a test holds every set's pool against
// its count; and the board a quotient is worked on.
#pragma once
#include <vector>

#include "drill_common/division_board.h"
#include "units/decimals/decimal.h"

namespace pk::decimals::written {

enum class Kind { Product, ByWhole, ByDecimal, Remainder };

// A question's numbers: a × b or a ÷ b, the answer (the whole quotient when there is a
// remainder) and the remainder.
struct Problem {
  Kind kind = Kind::Product;
  Decimal a, b, answer, remainder;
};

std::vector<Problem> syosu52_pool(int row, int level);

// The written division of a quotient: a ÷ b as written, worked to the answer's places.
LongDivision board_of(const Problem& p);

}  // namespace pk::decimals::written
