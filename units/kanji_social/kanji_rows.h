// The question blocks of the kanji units KANJI1 to KANJI6, the rows of kanjiN_rows.inc: read by
// each unit's run on the kanji drill, and whole by the tests that check them.
#pragma once

namespace pk {

class UnitTable;

namespace kanji {

// Grade 1 to 6's table of blocks (kanji_engine.h's block_row says where a set's block starts).
UnitTable& blocks_of_grade(int grade);

}  // namespace kanji
}  // namespace pk
