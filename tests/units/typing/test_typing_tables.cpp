// The typing units' tables, with no screen: the romaji rule, the one-handed key scheme made from
// its grid, the layouts and hints drawn on the keys, the cap labels, and a lint of every word list
// (each kana has what its unit needs to ask it; the sentences of our own keep their shape).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/alphabet_keys.h"
#include "units/typing/kana_keys.h"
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

struct PairCase {
  const char* kana;
  const char* left;
  const char* right;
};

TEST(KanaKeys, EachKanaIsARowKeyThenAVowelKeyOfOneHand) {
  const PairCase kCases[] = {
      {"も", "RA", "U;"}, {"ぽ", "RQ", "UP"}, {"わ", "QG", "PH"}, {"を", "QQ", "PP"},
      {"ん", "AE", ";I"}, {"っ", "WE", "OI"}, {"あ", "GG", "HH"}, {"か", "FG", "JH"},
      {"ぁ", "GT", "HY"}, {"ょ", "EQ", "IP"},
  };
  for (const PairCase& c : kCases) {
    SCOPED_TRACE(cp932_to_utf8(c.kana));
    EXPECT_EQ(key_text(c.kana, Hand::kLeft), c.left);
    EXPECT_EQ(key_text(c.kana, Hand::kRight), c.right);
  }
  EXPECT_EQ(key_text("いろはにほへと", Hand::kLeft), "GFWATGAFTATSSA");
  int bad = 0;
  EXPECT_EQ(key_text("あーい", Hand::kLeft, &bad), "GG");
  EXPECT_EQ(bad, 2);
}

TEST(KanaKeys, TheTablesOfBothHandsComeFromTheGrid) {
  for (Hand hand : {Hand::kLeft, Hand::kRight}) {
    const KanaKeyTable& t = kana_key_table(hand);
    std::set<std::string> pairs, kana;
    for (int e = 0; e < 80; ++e) {
      EXPECT_EQ(t[e].keys.size(), 2u) << e;
      EXPECT_EQ(t[e].keys, key_text(t[e].text, hand)) << e;
      pairs.insert(t[e].keys);
      kana.insert(t[e].text);
      for (char k : t[e].keys) EXPECT_EQ(left_half(k), hand == Hand::kLeft) << e;
    }
    EXPECT_EQ(pairs.size(), 80u);  // no two kana of a hand share a pair
    EXPECT_EQ(kana.size(), 80u);
    EXPECT_EQ(practice_pairs(hand).size(), 160u);
  }
  const KanaKeyTable& left = kana_key_table(Hand::kLeft);
  const KanaKeyTable& right = kana_key_table(Hand::kRight);
  EXPECT_TEXT(left[0].text, "あ");
  EXPECT_TEXT(left[64].text, "も");
  EXPECT_TEXT(left[76].text, "わ");
  EXPECT_TEXT(left[79].text, "っ");
  // The finger positions name the left hand's finger for both hands.
  EXPECT_TEXT(left[80].text, "中だん 人さし指");
  EXPECT_EQ(left[80].keys, "F");
  EXPECT_EQ(right[80].keys, "J");
  EXPECT_TEXT(left[84].text, "中だん 人さし指/右");
  EXPECT_TEXT(right[84].text, "中だん 人さし指/右");
  EXPECT_EQ(right[84].keys, "H");
  EXPECT_TEXT(right[89].text, "上だん 人さし指/右");
  EXPECT_EQ(right[89].keys, "Y");
  EXPECT_TEXT(left[88].text, "上だん 小指");
  EXPECT_EQ(left[88].keys, "Q");
  EXPECT_EQ(char_count(practice_kana()), 80);
}

TEST(KanaKeys, LayoutsOnTheCaps) {
  EXPECT_TEXT(letter_layout(), "ＱＷＥＲＴＹＵＩＯＰＡＳＤＦＧＨＪＫＬ；");
  EXPECT_TEXT(row_layout(), "わらやまははまやらわなたさかああかさたな");
  EXPECT_TEXT(vowel_layout('G'), "ぉぇぅぃぁぁぃぅぇぉおえういああいうえお");
  EXPECT_TEXT(vowel_layout('H'), vowel_layout('G'));
  EXPECT_TEXT(vowel_layout('U'), "ぽぺぷぴぱぱぴぷぺぽもめむみままみむめも");
  EXPECT_TEXT(vowel_layout('Q'), "を・・・・・・・・を・・・・わわ・・・・");
  EXPECT_TEXT(vowel_layout(';'), "・・ん・・・・ん・・のねぬにななにぬねの");
}

TEST(KanaKeys, KeyHints) {
  struct HintCase {
    char key;
    int column, row, colour;
    const char* name;
    const char* finger;
  };
  const HintCase kCases[] = {
      {'Q', 2, 9, 4, "Ｑqキｭ-", "小指"},           {'T', 14, 9, 2, "Ｔtテｨ-", "人さし指/右"},
      {'G', 15, 11, 2, "Ｇgジー", "人さし指/右"},  {'Y', 17, 9, 2, "Ｙyワイ", "人さし指/左"},
      {'H', 18, 11, 2, "Ｈhエッﾁ", "人さし指/左"}, {'K', 24, 11, 3, "Ｋkケー", "中指"},
      {';', 30, 11, 4, "；ｾﾐｺﾛﾝ", "小指"},         {'W', 5, 9, 6, "Ｗwﾀﾞﾌﾞﾙ", "薬指"},
  };
  for (const HintCase& c : kCases) {
    SCOPED_TRACE(std::string(1, c.key));
    const KeyHint& h = key_hint(c.key);
    EXPECT_EQ(h.key, c.key);
    EXPECT_EQ(h.column, c.column);
    EXPECT_EQ(h.row, c.row);
    EXPECT_EQ(h.finger_colour, c.colour);
    EXPECT_TEXT(h.key_name, c.name);
    EXPECT_TEXT(h.finger, c.finger);
  }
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

// Every item of the one-handed units is kana of the key grid, so the data stop of SHIP42 is never
// met; the sentences of our own keep the shape of the school song they stand for.
TEST(WordLists, OneHandedItemsHaveKeysAndTheSentencesTheirShape) {
  std::vector<std::string> items;
  for (const auto* list : {&kPracticeTwoKana, &kPracticeThreeKana, &kPracticeFourKana,
                           &kTestTwoKana, &kTestThreeKana, &kTestFourKana}) {
    for (const char* item : *list) items.push_back(in_hiragana(item));
  }
  for (int e = 0; e < 71; ++e) items.push_back(romaji_kana()[e]);
  EXPECT_EQ(kPracticeTwoKana.size(), 80u);
  EXPECT_EQ(kPracticeThreeKana.size(), 75u);
  EXPECT_EQ(kPracticeFourKana.size(), 75u);
  ASSERT_EQ(kPracticeSentences.size(), 12u);
  for (const auto& sentence : kPracticeSentences)
    for (const char* phrase : sentence) items.push_back(phrase);
  for (const std::string& item : items) {
    SCOPED_TRACE(cp932_to_utf8(item));
    for (Hand hand : {Hand::kLeft, Hand::kRight}) {
      int bad = 0;
      EXPECT_EQ(key_text(item, hand, &bad).size(), 2u * char_count(item));
      EXPECT_EQ(bad, 0);
    }
  }
  EXPECT_TEXT(in_hiragana("ハッチ"), "はっち");
  EXPECT_TEXT(in_hiragana("ペンさき"), "ぺんさき");

  const int kPhrases[9] = {5, 4, 6, 3, 4, 6, 4, 4, 6};
  const int kKana[9] = {19, 17, 22, 19, 17, 22, 19, 17, 22};
  for (int line = 0; line < 9; ++line) {
    SCOPED_TRACE("set " + std::to_string(24 + line));
    const auto& sentence = kPracticeSentences[3 + line];
    EXPECT_EQ(static_cast<int>(sentence.size()), kPhrases[line]);
    int kana = 0;
    for (const char* phrase : sentence) {
      const int n = char_count(phrase);
      EXPECT_GE(n, 3) << cp932_to_utf8(phrase);
      EXPECT_LE(n, 7) << cp932_to_utf8(phrase);
      kana += n;
    }
    EXPECT_EQ(kana, kKana[line]);
  }
}

}  // namespace
}  // namespace pk::typing
