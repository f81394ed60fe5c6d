#include "units/typing/kana_keys.h"

#include <vector>

#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::typing {

namespace {

// The key grid: one row per row key, one column per vowel key, both in grid_keys() order (the
// home row from the index finger outwards, then the upper row). "・" cells hold no kana.
const char* const kGrid[10] = {
    "あいうえおぁぃぅぇぉ",  // G / H
    "かきくけこがぎぐげご",  // F / J
    "さしすせそざじずぜぞ",  // D / K
    "たちつてとだぢづでど",  // S / L
    "なにぬねの・・ん・・",  // A / ;
    "はひふへほばびぶべぼ",  // T / Y
    "まみむめもぱぴぷぺぽ",  // R / U
    "や・ゆ・よゃ・ゅ・ょ",  // E / I
    "らりるれろ・・っ・・",  // W / O
    "わ・・・・・・・・を",  // Q / P
};
std::string cell(int row, int column) { return substring_chars(kGrid[row], column + 1, 1); }

// The two keys of a kana, or "" when the grid does not hold it.
std::string pair_of(const std::string& kana, Hand hand) {
  const std::string& keys = grid_keys(hand);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c)
      if (cell(r, c) == kana) return std::string{keys[r], keys[c]};
  return "";
}

// The grid index of a key of either hand.
int grid_index(char key) {
  const size_t p = grid_keys(Hand::kLeft).find(key);
  return static_cast<int>(p != std::string::npos ? p : grid_keys(Hand::kRight).find(key));
}

const char* const kTableKana =
    "あいうえおぁぃぅぇぉかきくけこがぎぐげごさしすせそざじずぜぞたちつてとだぢづでど"
    "なにぬねのはひふへほばびぶべぼぱぴぷぺぽまみむめもらりるれろやゆよゃゅょわをんっ";

// The finger names by key column of the picture (Q W E R T | Y U I O P, and the home row below).
const char* const kFingers[10] = {"小指",        "薬指",     "中指", "人さし指", "人さし指/右",
                                  "人さし指/左", "人さし指", "中指", "薬指",     "小指"};
const int kFingerColours[10] = {4, 6, 3, 2, 2, 2, 2, 3, 6, 4};
// The key names in kPictureKeys order.
const char* const kKeyNames[20] = {
    "Ｑqキｭ-", "Ｗwﾀﾞﾌﾞﾙ", "Ｅeイー",   "Ｒrア-ﾙ", "Ｔtテｨ-", "Ｙyワイ", "Ｕuユー",
    "Ｉiアイ", "Ｏoオー",  "Ｐpピー",   "Ａaエー", "Ｓsエス", "Ｄdデｨ-", "Ｆfエフ",
    "Ｇgジー", "Ｈhエッﾁ", "Ｊjジェー", "Ｋkケー", "Ｌlエル", "；ｾﾐｺﾛﾝ",
};

std::array<KeyHint, 20> make_key_hints() {
  std::array<KeyHint, 20> hints{};
  for (int p = 0; p < 20; ++p) {
    const int k = p % 10, r = p / 10;
    hints[p] = {kPictureKeys[p],   3 * k + r + 2, 9 + 2 * r,
                kFingerColours[k], kKeyNames[p],  kFingers[k]};
  }
  return hints;
}

KanaKeyTable make_table(Hand hand) {
  KanaKeyTable t;
  for (int e = 0; e < 80; ++e) {
    t[e].text = substring_chars(kTableKana, e + 1, 1);
    t[e].keys = pair_of(t[e].text, hand);
  }
  // The finger positions: the home row's keys from the index finger outwards and its inner key,
  // then the upper row's the same way. The texts name the left hand's finger for both hands.
  const std::string& keys = grid_keys(hand);
  const int kOrder[10] = {1, 2, 3, 4, 0, 6, 7, 8, 9, 5};
  for (int f = 0; f < 10; ++f) {
    const char left_key = grid_keys(Hand::kLeft)[kOrder[f]];
    t[80 + f].text = std::string(f < 5 ? "中だん " : "上だん ") + key_hint(left_key).finger;
    t[80 + f].keys = std::string(1, keys[kOrder[f]]);
  }
  return t;
}

std::string make_pairs(Hand hand) {
  std::string pairs;
  for (int i = 1; i <= char_count(practice_kana()); ++i)
    pairs += pair_of(substring_chars(practice_kana(), i, 1), hand);
  return pairs;
}

KeyCapLayout make_vowel_layout(int row) {
  KeyCapLayout layout;
  for (char key : kPictureKeys) layout += cell(row, grid_index(key));
  return layout;
}

}  // namespace

Hand typing_hand() { return shared.TypingHand == "右" ? Hand::kRight : Hand::kLeft; }

void settle_typing_hand() {
  if (shared.TypingHand.empty()) shared.TypingHand = "左";
}

const std::string& grid_keys(Hand hand) {
  static const std::string kLeft = "GFDSATREWQ", kRight = "HJKL;YUIOP";
  return hand == Hand::kLeft ? kLeft : kRight;
}

bool left_half(char key) { return grid_keys(Hand::kLeft).find(key) != std::string::npos; }

const KanaKeyTable& kana_key_table(Hand hand) {
  static const KanaKeyTable kLeft = make_table(Hand::kLeft), kRight = make_table(Hand::kRight);
  return hand == Hand::kLeft ? kLeft : kRight;
}

const std::string& practice_kana() {
  static const std::string kKana =
      "あいうえおぁぃぅぇぉかきくけこがぎぐげごさしすせそざじずぜぞたちつてとだぢづでど"
      "なにぬねのんはひふへほばびぶべぼまみむめもぱぴぷぺぽやゆよゃゅょらりるれろっわを";
  return kKana;
}

const std::string& practice_pairs(Hand hand) {
  static const std::string kLeft = make_pairs(Hand::kLeft), kRight = make_pairs(Hand::kRight);
  return hand == Hand::kLeft ? kLeft : kRight;
}

std::string key_text(const std::string& kana, Hand hand, int* bad) {
  if (bad) *bad = 0;
  std::string keys;
  for (int i = 1; i <= char_count(kana); ++i) {
    const int p = find_chars(1, practice_kana(), substring_chars(kana, i, 1));
    if (p == 0) {
      if (bad) *bad = i;
      break;
    }
    keys += substring(practice_pairs(hand), 2 * p - 1, 2);
  }
  return keys;
}

std::string KeyHint::finger_initial() const { return left_chars(finger, 1); }

const KeyHint& key_hint(char key) {
  static const std::array<KeyHint, 20> kHints = make_key_hints();
  const size_t p = kPictureKeys.find(key);
  return kHints[p == std::string::npos ? 0 : p];
}

const KeyCapLayout& letter_layout() {
  static const KeyCapLayout kLayout = to_full_width(kPictureKeys);
  return kLayout;
}

const KeyCapLayout& row_layout() {
  static const KeyCapLayout kLayout = [] {
    KeyCapLayout layout;
    for (char key : kPictureKeys) layout += cell(grid_index(key), 0);
    return layout;
  }();
  return kLayout;
}

const KeyCapLayout& vowel_layout(char row_key) {
  static const std::vector<KeyCapLayout> kLayouts = [] {
    std::vector<KeyCapLayout> layouts;
    for (int row = 0; row < 10; ++row) layouts.push_back(make_vowel_layout(row));
    return layouts;
  }();
  const int row = grid_index(row_key);
  return row < 0 ? row_layout() : kLayouts[row];
}

}  // namespace pk::typing
