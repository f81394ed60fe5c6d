// KANJI2 "かん字 ２年生": the kanji of grade 2 on the kanji drill (kanji_engine.h). Rows 1 to 4 ask
// reading and writing choices, row 5 stroke counts, rows 6 and 7 typed readings and row 8
// typed kanji writings of words in hiragana.
//
// Departures from the template: those of the kanji drill.
#include "state/shared_state.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk {

namespace {

const kanji::KanjiUnit kUnit{
    .title = "  か ん 字（２年生）",
    .menu_lines = {"", "[1] どのよみ,かん字(1)-", "[2] どのよみ,かん字(2) -",
                   "[3] どのよみ,かん字(3) -", "[4] どのよみ,かん字(4) -",
                   "[5] なんかく -----------", "[6] よみは(1) ----------",
                   "[7] よみは(2) ----------", "[8] 漢字では -----------"},
    .help_key = "漢字２年",
    .typed_rows = 3,
    .box_title = "よみかたを こたえましょう",  // row 8's too, where a writing is typed
    .typed_counts = " 3 4 4 5",
    .blocks = &kanji::blocks_of_grade(2),
};

}  // namespace

void KANJI2T() { kanji::prepare(kUnit); }
void KANJI2M() { kanji::run(kUnit, kanji::block_row(shared.Selection)); }

}  // namespace pk
