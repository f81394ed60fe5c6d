// RomajiTable, the kana-to-romaji tables of the romaji units, and the one romanisation they
// accept: Nihon-shiki (ISO 3602 Strict), letter for letter, in capitals. A kana with a small ゃ, ゅ
// or ょ is the kana's consonant, "Y" and the vowel (きゃ KYA, じゃ ZYA, ぢゅ DYU); a small っ
// doubles the first consonant of the syllable after it (とっか TOKKA); ん is one N wherever it
// stands; を is WO, ぢ DI, づ DU, し SI, ち TI, つ TU, ふ HU; a long vowel is written as its kana
// is (きゅう KYUU); a katakana word is spelled as the same word in hiragana.
//
// Each key is checked on its own against the next letter of the romaji; nothing turns typed romaji
// back into kana, so SHI, CHI, TSU, FU or CHA fail at the letter where they differ.
#pragma once
#include <string>
#include <vector>

namespace pk::typing {

// The romaji of a kana text (hiragana or katakana), or "" when the text holds a character no
// entry of the romaji units has.
std::string nihon_shiki(const std::string& kana);

struct RomajiEntry {
  std::string kana;
  std::string romaji;
};
// Entries numbered from 1 (element 0 is unused), each kana with its romaji.
using RomajiTable = std::vector<RomajiEntry>;
RomajiTable romaji_table(const std::vector<const char*>& kana);

// The 127 kana and words of the second romaji unit, in its order: 1-40 the plain rows (あ to ろ),
// 41-60 が to ぼ, 61-71 ぱ to ぽ, や ゆ よ わ を ん, 72-91 words with a small っ, 92-127 words
// with ゃ ゅ ょ. The first unit takes entries 1 to 40, the test entries 1 to 71.
const std::vector<const char*>& romaji_kana();

}  // namespace pk::typing
