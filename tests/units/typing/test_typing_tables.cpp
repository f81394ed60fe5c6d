// The typing units' tables, with no screen: the romaji rule and every entry's romaji, and the cap
// labels of the keyboard.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/alphabet_keys.h"
#include "units/typing/keyboard_picture.h"
#include "units/typing/romaji.h"
#include "units/typing/word_lists.h"

// Texts are cp932; a failure shows both sides as UTF-8.
#define EXPECT_TEXT(actual, expected) \
  EXPECT_EQ(::pk::cp932_to_utf8(actual), ::pk::cp932_to_utf8(expected))

namespace pk::typing {
namespace {

TEST(Romaji, NihonShikiLetterForLetter) {
  const char* const kCases[][2] = {
      {"し", "SI"},
      {"ち", "TI"},
      {"つ", "TU"},
      {"ふ", "HU"},
      {"じゃま", "ZYAMA"},
      {"ぢ", "DI"},
      {"づ", "DU"},
      {"を", "WO"},
      {"ん", "N"},
      {"しゃつ", "SYATU"},
      {"ちゃんこ", "TYANKO"},
      {"とっか", "TOKKA"},
      {"ざっし", "ZASSI"},
      {"はっぱ", "HAPPA"},
      {"ちっそ", "TISSO"},
      {"きゅう", "KYUU"},
      {"ぞう", "ZOU"},
      {"りゅっく", "RYUKKU"},
      {"ぢゃ", "DYA"},
      {"ぎょぎょう", "GYOGYOU"},
      // katakana words are spelled as the same words in hiragana
      {"スリル", "SURIRU"},
      {"ガソリン", "GASORIN"},
      {"プッシュ", "PUSSYU"},
  };
  for (const auto& c : kCases) EXPECT_EQ(nihon_shiki(c[0]), c[1]) << cp932_to_utf8(c[0]);
  // No romaji for what the units never ask: a small っ at the end, a long-vowel mark.
  EXPECT_EQ(nihon_shiki("しっ"), "");
  EXPECT_EQ(nihon_shiki("ルール"), "");
}

TEST(Romaji, EveryEntryOfTheRomajiUnitsHasItsRomaji) {
  ASSERT_EQ(romaji_kana().size(), 127u);
  std::vector<const char*> all = romaji_kana();
  for (const auto* list : {&kTestTwoKana, &kTestThreeKana, &kTestFourKana})
    all.insert(all.end(), list->begin(), list->end());
  EXPECT_EQ(kTestTwoKana.size(), 79u);
  EXPECT_EQ(kTestThreeKana.size(), 75u);
  EXPECT_EQ(kTestFourKana.size(), 30u);
  for (const RomajiEntry& e : romaji_table(all)) {
    if (e.kana.empty()) continue;  // element 0
    SCOPED_TRACE(cp932_to_utf8(e.kana));
    ASSERT_FALSE(e.romaji.empty());
    for (char c : e.romaji) EXPECT_TRUE(c >= 'A' && c <= 'Z');
  }
  EXPECT_TEXT(romaji_kana()[71], "とっか");
  EXPECT_TEXT(romaji_kana()[126], "ぴょ");
}

TEST(KeyboardPicture, CapLabelsInTheLetterCase) {
  const CapLabels home = cap_labels("ASDFJKL;");
  EXPECT_EQ(char_count(home), 30);
  EXPECT_TEXT(home, "・・・・・・・・・・ＡＳＤＦ・・ＪＫＬ；・・・・・・・・・・");
  shared.LetterCase = "小";
  EXPECT_TEXT(labels_in_case(home), "・・・・・・・・・・ａｓｄｆ・・ｊｋｌ；・・・・・・・・・・");
  shared.LetterCase = "大";
  EXPECT_TEXT(labels_in_case(home), home);
  shared.LetterCase.clear();
  EXPECT_EQ(layout_position("q"), 0);
  EXPECT_EQ(layout_position("Q"), 0);
  EXPECT_EQ(layout_position("/"), 29);
  EXPECT_EQ(layout_position("1"), -1);
  EXPECT_EQ(layout_position("\x1e"), -1);
  EXPECT_EQ(layout_position("ａ"), -1);
}

}  // namespace
}  // namespace pk::typing
