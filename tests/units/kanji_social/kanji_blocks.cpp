#include "tests/units/kanji_social/kanji_blocks.h"

#include "platform/tables.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk::kanji_test {

Block read_block(int grade, int set, int block, int per_row) {
  UnitTable& t = kanji::blocks_of_grade(grade);
  t.set_read_position(kanji::block_row(set, block));
  Block b;
  std::vector<std::string> row;
  while (b.rows.size() < 11) {
    row.push_back(t.read_field());
    if (row.back() == "**") {
      b.end = row;
      return b;
    }
    if (static_cast<int>(row.size()) == per_row) {
      b.rows.push_back(row);
      row.clear();
    }
  }
  return b;
}

}  // namespace pk::kanji_test
