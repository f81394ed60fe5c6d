// KANJI1 "かん字 １年生": the kanji of grade 1 on the kanji drill (kanji_engine.h). Rows 1 to 5 ask
// reading and writing choices, row 6 stroke counts, rows 7 and 8 typed readings.
//
// Departures from the template: those of the kanji drill.
#include "state/shared_state.h"
#include "units/kanji_social/kanji_engine.h"
#include "units/kanji_social/kanji_rows.h"

namespace pk {

namespace {

const kanji::KanjiUnit kUnit{
    .title = "  か ん 字（１年生）",
    .menu_lines = {"", "[1] どのよみ,かん字(1)-", "[2] どのよみ,かん字(2)-",
                   "[3] どのよみ,かん字(3)-", "[4] どのよみ,かん字(4)-", "[5] どのよみ,かん字(5)-",
                   "[6] なんかく ----------", "[7] よみは(1) ---------", "[8] よみは(2) ---------"},
    .help_key = "漢字１年",
    .typed_rows = 2,
    .box_title = "よみかたを こたえましょう",
    .typed_counts = " 3 4 5 6",
    .blocks = &kanji::blocks_of_grade(1),
};

}  // namespace

void KANJI1T() { kanji::prepare(kUnit); }
void KANJI1M() { kanji::run(kUnit, kanji::block_row(shared.Selection)); }

}  // namespace pk
