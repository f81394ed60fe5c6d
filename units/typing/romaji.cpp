#include "units/typing/romaji.h"

#include <map>

#include "platform/text.h"
#include "units/typing/word_lists.h"

namespace pk::typing {

namespace {

// Every kana of the romaji units' entries, with its romaji.
const std::map<std::string, std::string>& syllables() {
  static const std::map<std::string, std::string> kTable = [] {
    const char* const kPairs[][2] = {
        {"あ", "A"},  {"い", "I"},  {"う", "U"},  {"え", "E"},  {"お", "O"},  {"か", "KA"},
        {"き", "KI"}, {"く", "KU"}, {"け", "KE"}, {"こ", "KO"}, {"さ", "SA"}, {"し", "SI"},
        {"す", "SU"}, {"せ", "SE"}, {"そ", "SO"}, {"た", "TA"}, {"ち", "TI"}, {"つ", "TU"},
        {"て", "TE"}, {"と", "TO"}, {"な", "NA"}, {"に", "NI"}, {"ぬ", "NU"}, {"ね", "NE"},
        {"の", "NO"}, {"は", "HA"}, {"ひ", "HI"}, {"ふ", "HU"}, {"へ", "HE"}, {"ほ", "HO"},
        {"ま", "MA"}, {"み", "MI"}, {"む", "MU"}, {"め", "ME"}, {"も", "MO"}, {"や", "YA"},
        {"ゆ", "YU"}, {"よ", "YO"}, {"ら", "RA"}, {"り", "RI"}, {"る", "RU"}, {"れ", "RE"},
        {"ろ", "RO"}, {"わ", "WA"}, {"を", "WO"}, {"ん", "N"},  {"が", "GA"}, {"ぎ", "GI"},
        {"ぐ", "GU"}, {"げ", "GE"}, {"ご", "GO"}, {"ざ", "ZA"}, {"じ", "ZI"}, {"ず", "ZU"},
        {"ぜ", "ZE"}, {"ぞ", "ZO"}, {"だ", "DA"}, {"ぢ", "DI"}, {"づ", "DU"}, {"で", "DE"},
        {"ど", "DO"}, {"ば", "BA"}, {"び", "BI"}, {"ぶ", "BU"}, {"べ", "BE"}, {"ぼ", "BO"},
        {"ぱ", "PA"}, {"ぴ", "PI"}, {"ぷ", "PU"}, {"ぺ", "PE"}, {"ぽ", "PO"},
    };
    std::map<std::string, std::string> m;
    for (const auto& p : kPairs) m[p[0]] = p[1];
    return m;
  }();
  return kTable;
}

}  // namespace

std::string nihon_shiki(const std::string& kana) {
  const std::string hiragana = in_hiragana(kana);
  std::vector<std::string> chars;
  for (int i = 1; i <= char_count(hiragana); ++i) chars.push_back(substring_chars(hiragana, i, 1));
  std::string romaji;
  bool doubled = false;  // a small っ waits for the syllable after it
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == "っ") {
      if (doubled || i + 1 == chars.size()) return "";
      doubled = true;
      continue;
    }
    const auto it = syllables().find(chars[i]);
    if (it == syllables().end()) return "";
    std::string syllable = it->second;
    if (i + 1 < chars.size()) {
      const std::string& next = chars[i + 1];
      const char* const vowel = next == "ゃ"   ? "A"
                                : next == "ゅ" ? "U"
                                : next == "ょ" ? "O"
                                               : nullptr;
      if (vowel) {
        // The kana's consonant, Y and the vowel: し SI and ゃ make SYA.
        syllable = syllable.substr(0, syllable.size() - 1) + "Y" + vowel;
        ++i;
      }
    }
    if (doubled) {
      syllable = syllable.substr(0, 1) + syllable;
      doubled = false;
    }
    romaji += syllable;
  }
  return romaji;
}

RomajiTable romaji_table(const std::vector<const char*>& kana) {
  RomajiTable table(1);
  for (const char* k : kana) table.push_back({k, nihon_shiki(k)});
  return table;
}

const std::vector<const char*>& romaji_kana() {
  static const std::vector<const char*> kKana = {
      // 1-40: the plain rows
      "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ",
      "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",
      "ま", "み", "む", "め", "も", "ら", "り", "る", "れ", "ろ",
      // 41-60: the voiced rows
      "が", "ぎ", "ぐ", "げ", "ご", "ざ", "じ", "ず", "ぜ", "ぞ", "だ", "ぢ", "づ", "で", "ど",
      "ば", "び", "ぶ", "べ", "ぼ",
      // 61-71: the half-voiced row, や ゆ よ わ を ん
      "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "や", "ゆ", "よ", "わ", "を", "ん",
      // 72-91: words with a small っ, five a group
      "とっか", "にっき", "きっく", "やっけ", "ごっこ", "えっさ", "ざっし", "おっす", "せっせ",
      "ちっそ", "つった", "たっち", "むっつ", "きって", "ぱっと", "はっぱ", "とっぴ", "きっぷ",
      "しっぺ", "のっぽ",
      // 92-127: words with ゃ ゅ ょ, nine a group
      "きゃく", "きゅう", "きょか", "しゃつ", "しゅろ", "しょち", "ちゃんこ", "ちゅうい", "ちょう",
      "にゃ", "ゆにゅう", "にょう", "ひゃく", "ひゅ", "ひょうし", "みゃ", "みゅ", "みょう",
      "りゃく", "りゅっく", "りょこう", "ぎゃく", "ぎゅう", "ぎょぎょう", "じゃま", "じゅし",
      "じょうろ", "ぢゃ", "ぢゅ", "ぢょ", "びゃ", "びゅ", "びょ", "ぴゃ", "ぴゅ", "ぴょ"};
  return kKana;
}

}  // namespace pk::typing
