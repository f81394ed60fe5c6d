// SHIP32 "かた手かな(2)": the one-handed kana run of SHIP31 (one_hand_drill.h) over the remaining
// rows: な, は, ば, ぱ, ま, ら, や with ゃ ゅ ょ, and わ を ん っ.
//
// Rows 1 to 6 take SHIP31's four levels (level 4 of the ば and ぱ rows mixes them with the row
// before); rows 7 and 8 have a sequence per set: や ゆ よ and ゃ ゅ ょ, and わ を ん っ, alone, in
// two-kana sequences and shuffled. Set 33 is SHIP31's challenge (the あ to だ rows).
//
// Departures from SHIP31: no finger-position row; the challenge shows neither the finger's
// initial nor the key's kana on the caps.
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/typing/one_hand_drill.h"

namespace pk {

namespace {

using namespace typing;

const OneHandRow kRows[8] = {
    {"「な行」の練習", "「な行⇒小指で」"},      {"「は行」の練習", "「は行⇒人さし指/右」"},
    {"「ば行」の練習", "「ば行⇒人さし指/右」"}, {"「ぱ行」の練習", "「ぱ行⇒人さし指で」"},
    {"「ま行」の練習", "「ま行⇒人さし指で」"},  {"「ら行」の練習", "「ら行⇒薬指で」"},
    {"「や行」の練習", "「や行⇒中指で」"},      {"「わ行」の練習", "「わ行⇒小指で」"},
};

std::vector<HandItem> set_items(int sel) {
  if (sel == 33) return kana_row_challenge();
  const SetPlace place = set_place(sel);
  if (sel > 24) {
    // Rows 7 (や ゆ よ ゃ ゅ ょ, from entry 70) and 8 (わ を ん っ, from entry 76).
    static const EntrySequence kSets[8] = {
        {.base = 70, .sequence = "012012012345345345"},
        {.base = 70, .sequence = "000102101112202122"},
        {.base = 70, .sequence = "333435434445535455"},
        {.base = 70, .sequence = "012012012345345345", .shuffled = true},
        {.base = 76, .sequence = "0123012301230123"},
        {.base = 76, .sequence = "0001020310111213"},
        {.base = 76, .sequence = "2021222330313233"},
        {.base = 76, .sequence = "0123012301230123", .shuffled = true},
    };
    return entry_items(kSets[sel - 25]);
  }
  // The first entry of rows 1 to 6: な は ば ぱ ま ら.
  static const int kBases[6] = {40, 45, 50, 55, 60, 65};
  const bool mixed = place.row == 3 || place.row == 4;
  return entry_items(level_sequence(kBases[place.row - 1], place.level,
                                    mixed ? Level4::kWithRowBefore : Level4::kRowAlone));
}

const OneHandDrill kUnit = {
    .rows = kRows,
    .items = set_items,
    .line = ItemLine::kTenItems,
    .finger_position_row = false,
    .finger_mark_in_challenge = false,
    .key_name_blank_at_level_4 = false,
    .new_order_on_switch = false,
    .clear_width = 590,
};

}  // namespace

void SHIP32T() {
  shared.UnitTitle = "    かた手かな(2)";
  shared.MenuLines[1] = "[1] なにぬねの --------";
  shared.MenuLines[2] = "[2] はひふへほ --------";
  shared.MenuLines[3] = "[3] ばびぶべぼ --------";
  shared.MenuLines[4] = "[4] ぱぴぷぺぽ --------";
  shared.MenuLines[5] = "[5] まみむめも --------";
  shared.MenuLines[6] = "[6] らりるれろ --------";
  shared.MenuLines[7] = "[7] やゆよゃゅょ ------";
  shared.MenuLines[8] = "[8] わをっぁぃぅぇぉ --";
  shared.ChallengeMark = "33";
  shared.HelpKey = "かた手かな(2)";
}

void SHIP32M() { one_hand_drill(kUnit); }

}  // namespace pk
