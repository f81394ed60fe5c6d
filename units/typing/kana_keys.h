// The one-handed kana key scheme of SHIP31, SHIP32, SHIP41 and SHIP42: every kana is typed with
// one hand as two keys, a row key that chooses the kana row and then a vowel key that chooses the
// kana within it. The left hand uses Q W E R T and A S D F G, the right hand the mirror keys
// P O I U Y and ; L K J H (Q-P, W-O, E-I, R-U, T-Y, A-;, S-L, D-K, F-J, G-H).
//
// Everything here is made from one key grid (kana_keys.cpp): the kana tables of both hands, the
// key texts of words, the twelve kana layouts drawn on the caps and the key hints. Every key of the
// scheme is a letter or ";", the same key and the same character on a JIS and a US keyboard.
#pragma once
#include <array>
#include <string>

namespace pk::typing {

// TypingHand: "左" or "右", chosen with Left and Right in the four units and kept for the
// program's life (the main program never writes it).
enum class Hand { kLeft, kRight };
Hand typing_hand();
// "左" when TypingHand is still empty.
void settle_typing_hand();

// The hand's ten keys in the grid's order: the row keys of あ か さ た な は ま や ら わ, which are
// also the vowel keys of its columns ("GFDSATREWQ" and "HJKL;YUIOP").
const std::string& grid_keys(Hand hand);
// Whether a key (a capital or ";") is one of the left hand's ten.
bool left_half(char key);

// KanaKeyTable: 90 entries. 0 to 79 are the grid's kana (あ to ぉ, か to ご, さ to ぞ, た to ど,
// な to ほ, ば to ぽ, ま to ろ, や ゆ よ ゃ ゅ ょ わ を ん っ), each with its two keys, row key
// first; 80 to 89 name a key row and a finger ("中だん 人さし指") with its one key.
struct KanaKey {
  std::string text;
  std::string keys;
};
using KanaKeyTable = std::array<KanaKey, 90>;
const KanaKeyTable& kana_key_table(Hand hand);

// The 80 kana in the order of the practice units (あ to ぉ, か to ご, さ to ぞ, た to ど, な に ぬ
// ね の ん, は to ほ, ば to ぼ, ま to も, ぱ to ぽ, や ゆ よ ゃ ゅ ょ, ら to ろ, っ, わ, を), and
// per hand their 80 key pairs (160 characters) in that order.
const std::string& practice_kana();
const std::string& practice_pairs(Hand hand);
// The keys of a kana text, two per kana (kana i by keys 2i - 1 and 2i); 0 in `bad` unless a
// character is none of the 80 kana, then its position (from 1) and the keys before it.
std::string key_text(const std::string& kana, Hand hand, int* bad = nullptr);

// KeyHintTable: the 20 keys of the upper and home rows (Q to T, A to G, Y to P, H to ;). The hint
// cell (the finger's initial goes there, the key-cap character in the cell above: both on the
// key's own cap), the finger colour (4 little finger, 6 ring, 3 middle, 2 index), the key name
// (full-width letter, small letter and the spoken name partly half-width, ASCII "-" included) and
// the finger name.
struct KeyHint {
  char key;
  int column;
  int row;
  int finger_colour;
  const char* key_name;
  const char* finger;
  std::string finger_initial() const;  // 小, 薬, 中 or 人
};
const KeyHint& key_hint(char key);

// The keys of the two-row picture in its order: key p (from 0) stands in key column p MOD 10 of
// picture row p \ 10.
inline const std::string kPictureKeys = "QWERTYUIOPASDFGHJKL;";
// KeyCapLayout: 20 two-byte characters drawn large on the keys in kPictureKeys order; "・" where a
// key shows nothing.
using KeyCapLayout = std::string;
// Each key's own letter.
const KeyCapLayout& letter_layout();
// On every key the row it starts.
const KeyCapLayout& row_layout();
// After the row key (either hand's): on every key the kana it completes.
const KeyCapLayout& vowel_layout(char row_key);

}  // namespace pk::typing
