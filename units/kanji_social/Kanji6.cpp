// KANJI6 "漢 字 ６年生": the kanji of grade 6 on the kanji drill (kanji_engine.h). Rows 1 to 4 ask
// reading and writing choices, row 5 the names of radicals, row 6 stroke counts, rows 7 and 8
// typed readings.
//
// Departures from the template: those of the kanji drill; each set of rows 6 to 8 has five blocks
// and a run draws one, and a block is read to its tenth row at most.
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk {

namespace {

const kanji::KanjiUnit kUnit{
    .title = "   漢   字  (６年生)",
    .menu_lines = {"", "[1] どの読み,漢字(1) --", "[2] どの読み,漢字(2) --",
                   "[3] どの読み,漢字(3) --", "[4] どの読み,漢字(4) --", "[5] 部 首 は ----------",
                   "[6] な ん 画 ----------", "[7] 読みは(1) ---------", "[8] 読みは(2) ---------"},
    .help_key = "漢字６年",
    .typed_rows = 2,
    .box_title = "読み方を答えましょう",
    .typed_counts = " 3 4 5 6",
    .ten_row_limit = true,
    .blocks = &kanji::blocks_of_grade(6),
};

}  // namespace

void KANJI6T() { kanji::prepare(kUnit); }
// Stroke counts and typed readings draw one of their set's five blocks, before the order is drawn.
void KANJI6M() {
  const SetPlace place = set_place(shared.Selection);
  int block = 1;
  if (place.row >= 6) {
    RND0(5);
    block = shared.Shuffle2[place.level];
  }
  kanji::run(kUnit, kanji::block_row(shared.Selection, block));
}

}  // namespace pk
