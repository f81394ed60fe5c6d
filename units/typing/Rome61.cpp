// ROME61 "ローマ字入力(1)", grade 6: kana typed as their romaji on the drawn keyboard, one kana a
// question, every key checked on its own against the next letter (Nihon-shiki: し SI, ち TI, つ TU,
// ふ HU; romaji.h).
//
// Rows: one kana row each, あ か な は ま さ た ら; level 1 the row's five kana three times, level
// 2 the pairs beginning with its first or second kana, level 3 those beginning with its third to
// fifth, level 4 level 1 shuffled. Set 33 is the one-minute challenge over all forty kana.
//
// Departures from the template: the run is the romaji drill (romaji_drill.h) that ROME62 shares;
// keys are read with read_key in its own loop (no answer field, no SEC0); misses add up over the
// set; the challenge tests its minute only with its own check (no T0LMT there) and ends as at the
// minute when its 160 kana are typed.
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/typing/romaji_drill.h"

namespace pk {

namespace {

using namespace typing;

const RomajiRow kRows[8] = {
    {"「あ行」の練習", "", "「あ行」⇒「一文字で」", "AIUEO"},
    {"「か行」の練習", "J", "「か行」⇒「Ｋ」(中指で)", "AIUEOK"},
    {"「な行」の練習", "J", "「な行」⇒「Ｎ」(人さし指で)", "AIUEON"},
    {"「は行」の練習", "J", "「は行」⇒「Ｈ」(人さし指で)", "AIUEOH"},
    {"「ま行」の練習", "J", "「ま行」⇒「Ｍ」(人さし指で)", "AIUEOM"},
    {"「さ行」の練習", "F", "「さ行」⇒「Ｓ」(薬指で)", "AIUEOS"},
    {"「た行」の練習", "F", "「た行」⇒「Ｔ」(人さし指で)", "AIUEOT"},
    {"「ら行」の練習", "F", "「ら行」⇒「Ｒ」(人さし指で)", "AIUEOR"},
};

// The first entry of each menu row's kana, less one: あ か な は ま さ た ら.
SetOrder set_order(int sel) {
  static const int kBases[8] = {0, 5, 20, 25, 30, 10, 15, 35};
  const SetPlace place = set_place(sel);
  return level_order(kBases[place.row - 1], place.level);
}

const RomajiDrill kUnit = {
    .entries = 40,
    .rows = kRows,
    .set_order = set_order,
    .challenge_first = 1,
    .challenge_last = 40,
    .challenge_swaps = 120,
    .word_rows_from = 9,
    .instruction_over_hands = false,
    .finger_at_every_miss = false,
    .frame_only_picture_keys = false,
    .time_up = {.blank_first = true},
};

}  // namespace

void ROME61T() {
  shared.UnitTitle = "    ローマ字入力(1)";
  shared.MenuLines[1] = "[1] あいうえお --------";
  shared.MenuLines[2] = "[2] かきくけこ --------";
  shared.MenuLines[3] = "[3] なにぬねの --------";
  shared.MenuLines[4] = "[4] はひふへほ --------";
  shared.MenuLines[5] = "[5] まみむめも --------";
  shared.MenuLines[6] = "[6] さしすせそ --------";
  shared.MenuLines[7] = "[7] たちつてと --------";
  shared.MenuLines[8] = "[8] らりるれろ --------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "ローマ字入力(1)";
}

void ROME61M() { romaji_drill(kUnit); }

}  // namespace pk
