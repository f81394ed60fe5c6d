// SHIP31 "かた手かな(1)": the first of the one-handed kana units (kana_keys.h). Row 1 teaches where
// the fingers rest: the pupil reads a key row and a finger ("中だん 中指") and presses that key.
// Rows 2 to 8 drill the あ, か, が, さ, ざ, た and だ rows, each kana typed as its row key and
// vowel key with the hand TypingHand names (Right and Left switch it). Set 33 is the one-minute
// challenge over the forty kana of these rows.
//
// Levels of rows 2 to 8: 1 the row's five kana three times; 2 and 3 the 25 two-kana sequences
// (those beginning with the first or second kana, then the rest); 4 the five three times in a
// random order, the voiced rows mixed with the plain row before them.
//
// Departures from the template: the run is the one-handed drill (one_hand_drill.h) that SHIP32
// and SHIP41 share, with its own key loop; the time limit is looked at in every key wait (in sets 1
// to 32 it ends the run as T0LMT does, so the learning loop counts the failure); the challenge's
// minute is its only time test, and after its 200th item it ends as at the minute.
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/typing/one_hand_drill.h"

namespace pk {

namespace {

using namespace typing;

const OneHandRow kRows[8] = {
    {"ホームポジション", "   「どの指？」"},   {"「あ行」の練習", "「あ行⇒人さし指/右」"},
    {"「か行」の練習", "「か行⇒人さし指で」"}, {"「が行」の練習", "「が行⇒人さし指で」"},
    {"「さ行」の練習", "「さ行⇒中指で」"},     {"「ざ行」の練習", "「ざ行⇒中指で」"},
    {"「た行」の練習", "「た行⇒薬指で」"},     {"「だ行」の練習", "「だ行⇒薬指で」"},
};

std::vector<HandItem> set_items(int sel) {
  if (sel == 33) return kana_row_challenge();
  if (sel <= 4) {
    // The finger positions, entries 80 to 89: the home row, the upper row, the home index key
    // between every other key, all ten twice in a random order.
    static const EntrySequence kFingerSets[4] = {
        {.base = 80, .sequence = "012340123401234"},
        {.base = 80, .sequence = "567895678956789"},
        {.base = 80, .sequence = "0102030405060708090"},
        {.base = 80, .sequence = "01234567890123456789", .shuffled = true},
    };
    return entry_items(kFingerSets[sel - 1]);
  }
  // The first entry of rows 2 to 8: あ か が さ ざ た だ.
  static const int kBases[7] = {0, 10, 15, 20, 25, 30, 35};
  const SetPlace place = set_place(sel);
  const bool voiced = place.row == 4 || place.row == 6 || place.row == 8;
  return entry_items(level_sequence(kBases[place.row - 2], place.level,
                                    voiced ? Level4::kWithRowBefore : Level4::kRowAlone));
}

const OneHandDrill kUnit = {
    .rows = kRows,
    .items = set_items,
    .line = ItemLine::kTenItems,
    .finger_position_row = true,
    .finger_mark_in_challenge = true,
    .key_name_blank_at_level_4 = false,
    .new_order_on_switch = false,
    .clear_width = 590,
};

}  // namespace

void SHIP31T() {
  shared.UnitTitle = "    かた手かな(1)";
  shared.MenuLines[1] = "[1] 指のおきかた ------";
  shared.MenuLines[2] = "[2] あいうえお --------";
  shared.MenuLines[3] = "[3] かきくけこ --------";
  shared.MenuLines[4] = "[4] がぎぐげご --------";
  shared.MenuLines[5] = "[5] さしすせそ --------";
  shared.MenuLines[6] = "[6] ざじずぜぞ --------";
  shared.MenuLines[7] = "[7] たちつてと --------";
  shared.MenuLines[8] = "[8] だぢづでど --------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "かた手かな(1)";
}

void SHIP31M() { one_hand_drill(kUnit); }

}  // namespace pk
