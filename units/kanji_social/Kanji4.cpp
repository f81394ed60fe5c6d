// KANJI4 "漢 字 ４年生": the kanji of grade 4 on the kanji drill (kanji_engine.h). Rows 1 to 4 ask
// reading and writing choices, row 5 the names of radicals, row 6 stroke counts, rows 7 and 8
// typed readings.
//
// Departures from the template: those of the kanji drill.
#include "state/shared_state.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk {

namespace {

const kanji::KanjiUnit kUnit{
    .title = "   漢   字  (４年生)",
    .menu_lines = {"", "[1] どの読み,漢字(1) --", "[2] どの読み,漢字(2) --",
                   "[3] どの読み,漢字(3) --", "[4] どの読み,漢字(4) --", "[5] 部    首 ----------",
                   "[6] な ん 画 ----------", "[7] 読みは(1) ---------", "[8] 読みは(2) ---------"},
    .help_key = "漢字４年",
    .typed_rows = 2,
    .box_title = "読み方を答えましょう",
    .typed_counts = " 3 4 5 6",
    .blocks = &kanji::blocks_of_grade(4),
};

}  // namespace

void KANJI4T() { kanji::prepare(kUnit); }
void KANJI4M() { kanji::run(kUnit, kanji::block_row(shared.Selection)); }

}  // namespace pk
