// The kanji units' question blocks as the units hold them, for their tests: the very rows of
// units/kanji_social/kanjiN_rows.inc, read block by block.
#pragma once
#include <string>
#include <vector>

#include "platform/tables.h"

namespace pk::kanji_test {

// Grade 1 to 6's table of blocks.
UnitTable& rows_of_grade(int grade);

// One block's items up to its end row, the end row "**" or "n,**" included as the last one or two
// items; `per_row` items a row.
struct Block {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> end;  // {"**"} or {"n", "**"}
};
// The block of `set` (of grade 6's sets 21 to 32: its block `block`); reads no further than eleven
// rows, so a block without an end row comes back with 11 rows and no end.
Block read_block(int grade, int set, int block, int per_row);

}  // namespace pk::kanji_test
