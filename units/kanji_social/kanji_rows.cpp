#include "units/kanji_social/kanji_rows.h"

#include "platform/tables.h"

namespace pk::kanji {

UnitTable& blocks_of_grade(int grade) {
  static UnitTable grade1{
#include "units/kanji_social/kanji1_rows.inc"
  };
  static UnitTable grade2{
#include "units/kanji_social/kanji2_rows.inc"
  };
  static UnitTable grade3{
#include "units/kanji_social/kanji3_rows.inc"
  };
  static UnitTable grade4{
#include "units/kanji_social/kanji4_rows.inc"
  };
  static UnitTable grade5{
#include "units/kanji_social/kanji5_rows.inc"
  };
  static UnitTable grade6{
#include "units/kanji_social/kanji6_rows.inc"
  };
  UnitTable* const tables[] = {&grade1, &grade2, &grade3, &grade4, &grade5, &grade6};
  return *tables[grade - 1];
}

}  // namespace pk::kanji
