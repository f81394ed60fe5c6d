#include "tests/units/kanji_social/kanji_rows.h"

#include "units/kanji_social/kanji_engine.h"

namespace pk::kanji_test {

namespace {
UnitTable grade1{
#include "units/kanji_social/kanji1_rows.inc"
};
UnitTable grade2{
#include "units/kanji_social/kanji2_rows.inc"
};
UnitTable grade3{
#include "units/kanji_social/kanji3_rows.inc"
};
UnitTable grade4{
#include "units/kanji_social/kanji4_rows.inc"
};
UnitTable grade5{
#include "units/kanji_social/kanji5_rows.inc"
};
UnitTable grade6{
#include "units/kanji_social/kanji6_rows.inc"
};
}  // namespace

UnitTable& rows_of_grade(int grade) {
  UnitTable* tables[] = {&grade1, &grade2, &grade3, &grade4, &grade5, &grade6};
  return *tables[grade - 1];
}

Block read_block(int grade, int set, int block, int per_row) {
  UnitTable& t = rows_of_grade(grade);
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
