// The run of the one-handed kana practice units SHIP31, SHIP32 and SHIP41 (SHIP32's is SHIP31's
// word for word but for its rows; SHIP41's follows it with whole words and sentences): each item
// is a kana text (or, in SHIP31's first row, a finger position) typed with the hand TypingHand
// names, a row key and a vowel key a kana, on the two-row keyboard that shows what each key gives
// next. Set 33 is the one-minute challenge.
//
// A right key clicks; any other is a miss (NG0, the finger's initial on the expected key, a frame
// on a wrong key of the left half) and the same key is asked again. Misses add up over the set and
// the third not taken back with Backspace fails it (the challenge goes on; the item scores
// nothing). Right and Left switch the hand at any key wait. The time limit is looked at in every
// key wait: in sets 1 to 32 it ends the run as T0LMT does, in the challenge as its minute.
#pragma once
#include <string>
#include <vector>

#include "units/typing/kana_keys.h"

namespace pk::typing {

// An item of a set: what is shown and the keys of either hand.
struct HandItem {
  std::string text;
  std::string left_keys;
  std::string right_keys;
  const std::string& keys(Hand hand) const { return hand == Hand::kLeft ? left_keys : right_keys; }
};
// A KanaKeyTable entry (a kana, two keys; or a finger position, one key), and a kana text.
HandItem table_item(int entry);
HandItem kana_item(const std::string& kana);
// Positions 1 to n of a list in a random order: for i = 1 to n, i and a random position swap.
void shuffle_positions(std::vector<int>& list, int n);

// SHIP31's and SHIP32's items: the entries base + digit + shift for the digits of the sequence,
// in a random order where shuffled.
struct EntrySequence {
  int base;
  const char* sequence;
  int shift = 0;
  bool shuffled = false;
};
std::vector<HandItem> entry_items(const EntrySequence& s);
// The level sequences of their kana rows; level 4 shuffled, with the five kana of the row before
// among the row's own where the row is a voiced one.
enum class Level4 { kRowAlone, kWithRowBefore };
EntrySequence level_sequence(int base, int level, Level4 level4);
// Their challenge: the 40 kana of the あ to だ rows and the small vowels three times, the first
// hundred positions swapped at random, positions 120 to 200 あ.
std::vector<HandItem> kana_row_challenge();

// What a menu row shows: the title on row 1 (none when null) and the hint on row 12.
struct OneHandRow {
  const char* title;
  const char* hint;
};

// How the items stand on row 2: ten at a time with each finished item echoed under its place, or
// the item alone at (8, 2) with each finished kana echoed under it.
enum class ItemLine { kTenItems, kWholeItem };

struct OneHandDrill {
  const OneHandRow* rows;                   // menu rows 1 to 8 (element 0 is row 1)
  std::vector<HandItem> (*items)(int sel);  // the items asked, position 1 first (0 unused)
  ItemLine line;
  bool finger_position_row;        // menu row 1 asks finger positions: one key, the letter layout
  bool finger_mark_in_challenge;   // the finger's initial and the key's kana shown in set 33 too
  bool key_name_blank_at_level_4;  // the level-4 sets of rows 2 to 8 show only the finger name
  bool new_order_on_switch;        // a hand switch draws the set's order again
  int clear_width;                 // the key step clears from (0, 165) this many pixels across
};

// The run operation.
void one_hand_drill(const OneHandDrill& unit);

}  // namespace pk::typing
