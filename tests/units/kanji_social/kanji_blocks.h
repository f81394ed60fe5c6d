// The kanji units' question blocks as their tests read them: a set's block row by row, from the
// very tables the units run from (units/kanji_social/kanji_rows.h).
#pragma once
#include <string>
#include <vector>

namespace pk::kanji_test {

// One block's rows of `per_row` items, and its end row ("**" or "n,**").
struct Block {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> end;
};
// The block of `set` of grade `grade` (of grade 6's sets 21 to 32: its block `block`); reads no
// further than eleven rows, so a block without an end row comes back with 11 rows and no end.
Block read_block(int grade, int set, int block, int per_row);

}  // namespace pk::kanji_test
