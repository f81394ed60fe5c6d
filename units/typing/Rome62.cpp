// ROME62 "ローマ字入力(2)", grade 6: the romaji practice of ROME61 (the same run, romaji_drill.h)
// with the voiced and half-voiced rows, や ゆ よ わ を ん, and whole words with a small っ or with
// ゃ ゅ ょ typed letter by letter (ぢ DI, づ DU, を WO, ん N, しゃつ SYATU, ちゃんこ TYANKO).
//
// Rows: [1] ぱ [2] が [3] ざ [4] だ [5] ば行, with ROME61's four levels; [6] や ゆ よ わ を ん;
// [7] words with っ; [8] words with ゃ ゅ ょ (each set its own sequence). Set 33 is the
// one-minute challenge over the 31 kana from が to ん.
//
// Departures from ROME61: rows 7 and 8 show the word alone at (8, 2) and take its romaji from
// column 8 of row 4; the instruction is written again over the hands while the key is shown on
// its cap; a miss also names the finger on the expected key's cap (past the hint limit too), and
// only keys of the picture are framed; "［時間です］" goes over the row without blanking it.
#include "drill_common/pkw.h"
#include "state/shared_state.h"
#include "units/typing/romaji_drill.h"

namespace pk {

namespace {

using namespace typing;

constexpr const char* kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";

const RomajiRow kRows[8] = {
    {"「ぱ行」の練習", "J", "「ぱ行」⇒「Ｐ」(小指で)", "AIUEOP"},
    {"「が行」の練習", "F", "「が行」⇒「Ｇ」(人さし指で)", "AIUEOG"},
    {"「ざ行」の練習", "F", "「ざ行」⇒「Ｚ」(小指で)", "AIUEOZ"},
    {"「だ行」の練習", "F", "「だ行」⇒「Ｄ」(中指で)", "AIUEOD"},
    {"「ば行」の練習", "F", "「ば行」⇒「Ｂ」(人さし指で)", "AIUEOB"},
    {"「や行」の練習", "", "「や行」⇒「Ｙ」(人さし指で)", "AIUEOWY"},
    {"「っ」の練習", "", "「っ」⇒ 子音を重ねて", kLetters},
    {"「ゃゅょ」の練習", "", "（間にＹを入れて）", kLetters},
};

// Rows 1 to 5 by level (ぱ が ざ だ ば); rows 6 to 8 by set.
SetOrder set_order(int sel) {
  static const int kBases[5] = {60, 40, 45, 50, 55};
  static const SetOrder kSets[12] = {
      {65, "123456123456123456", false},
      {65, "111213212223313233", false},
      {65, "44455455162636465666", false},
      {65, "123456123456123456", true},
      {71, "1234512345", false},
      {76, "1234512345", false},
      {81, "1234512345", false},
      {86, "1234512345", true},
      {91, "123456789", false},
      {100, "123456789", false},
      {109, "123456789", false},
      {118, "123456789123456789", true},
  };
  const SetPlace place = set_place(sel);
  return sel > 20 ? kSets[sel - 21] : level_order(kBases[place.row - 1], place.level);
}

const RomajiDrill kUnit = {
    .entries = 127,
    .rows = kRows,
    .set_order = set_order,
    .challenge_first = 41,
    .challenge_last = 71,
    .challenge_swaps = 124,
    .word_rows_from = 7,
    .instruction_over_hands = true,
    .finger_at_every_miss = true,
    .frame_only_picture_keys = true,
    .time_up = {.blank_first = false},
};

}  // namespace

void ROME62T() {
  shared.UnitTitle = "    ローマ字入力(2)";
  shared.MenuLines[1] = "[1] ぱぴぷぺぽ --------";
  shared.MenuLines[2] = "[2] がぎぐげご --------";
  shared.MenuLines[3] = "[3] ざじずぜぞ --------";
  shared.MenuLines[4] = "[4] だぢづでど --------";
  shared.MenuLines[5] = "[5] ばびぶべぼ --------";
  shared.MenuLines[6] = "[6] やゆよわをん ------";
  shared.MenuLines[7] = "[7] かったっなっ -------";
  shared.MenuLines[8] = "[8] きゃしゅにょ ------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "ローマ字入力(2)";
}

void ROME62M() { romaji_drill(kUnit); }

}  // namespace pk
