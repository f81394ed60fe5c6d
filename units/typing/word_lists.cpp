#include "units/typing/word_lists.h"

#include "platform/text.h"

namespace pk::typing {

// The two one-minute tests: words of two, three and four kana (ROME63's blocks 2 to 4, SHIP42's
// lists, which have the katakana words in hiragana).
const std::vector<const char*> kTestTwoKana = {
    "あめ", "いし", "うす", "えら", "おび", "かぜ", "きり", "くろ", "けん", "こし", "さく", "しか",
    "すみ", "せき", "そら", "たに", "ちず", "つる", "てま", "とみ", "なつ", "にち", "ぬの", "ねこ",
    "のる", "はけ", "ひと", "ふた", "へそ", "ほろ", "まげ", "みせ", "むじ", "めも", "もり", "やみ",
    "ゆげ", "よむ", "らん", "りす", "れつ", "るす", "ろじ", "がす", "ぎり", "ぐん", "げん", "ごま",
    "ざい", "じき", "ずし", "ぜん", "ぞう", "だし", "づつ", "ぜひ", "ばす", "びか", "ぶし", "べつ",
    "ぼく", "ぱい", "ぴざ", "ぷろ", "ぺそ", "ぽち", "ぢゃ", "ぢゅ", "ぢょ", "びゃ", "びゅ", "びょ",
    "ぴゃ", "ぴゅ", "ぴょ", "にゃ", "ひゅ", "みゃ", "みゅ",
};

const std::vector<const char*> kTestThreeKana = {
    "あじあ",   "いしゃ", "うえき", "えかき",   "おせろ",   "かしゃ", "きっぷ", "くせん", "けっか",
    "こっく",   "さらだ", "しょり", "スリル",   "せなか",   "そぞろ", "たんぼ", "ちしき", "つがる",
    "てすき",   "とっか", "なすび", "にゅう",   "ぬりえ",   "ねぼう", "のはら", "ハッチ", "ひさし",
    "ふるす",   "へんじ", "ほしゅ", "マップ",   "みりん",   "むすび", "めじろ", "もめん", "やじり",
    "ゆびわ",   "よなべ", "とっか", "にっき",   "きっく",   "やっけ", "ごっこ", "パナマ", "ざっし",
    "おっす",   "せっせ", "ちっそ", "タッチ",   "むっつ",   "きって", "ぱっと", "はっぱ", "とっぴ",
    "きっぷ",   "しっぺ", "のっぽ", "きゃく",   "きゅう",   "きょか", "しゃつ", "しゅろ", "しょち",
    "にょう",   "ひゃく", "みょう", "ちゃんこ", "ちゅうい", "ちょう", "りゃく", "ぎゃく", "ぎゅう",
    "ぎょうざ", "じゃま", "じゅし",
};

const std::vector<const char*> kTestFourKana = {
    "ゆにゅう", "ひょうし", "りゅっく", "りょこう", "じょうろ", "らんぱく", "りんかく", "るすばん",
    "れっせい", "ろうそく", "ガソリン", "ぎんこう", "ぐうはつ", "げんろん", "ごせんふ", "ざりがに",
    "じかたび", "ずぶずぶ", "ぜいきん", "ぞんぶん", "ばりかん", "びしょう", "ぶちょう", "べっかん",
    "ぼんじん", "さんぱつ", "ピクルス", "プッシュ", "ペンさき", "ポンペイ",
};

namespace {
// Katakana and the hiragana with the same sound, character for character.
const std::string kKatakana =
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポャュョッ";
const std::string kHiragana =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっ";
}  // namespace

std::string in_hiragana(const std::string& kana) {
  std::string out;
  for (int i = 1; i <= char_count(kana); ++i) {
    const std::string ch = substring_chars(kana, i, 1);
    const int p = find_chars(1, kKatakana, ch);
    out += p == 0 ? ch : substring_chars(kHiragana, p, 1);
  }
  return out;
}

}  // namespace pk::typing
