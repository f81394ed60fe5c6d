// The run of the two romaji practice units, ROME61 and ROME62 (the second works exactly as the
// first, with its own tables and texts and the differences named below): one question is a kana
// (or, in ROME62's rows 7 and 8, a word) typed as its romaji one key at a time on the drawn
// keyboard; set 33 is the one-minute challenge.
//
// A question shows its kana in a row of ten (or the word alone), the header, the keyboard with the
// hint and both hands, and up to the set's hint limit the key on its cap. The first letter of a
// two-letter kana of questions 1 to 5 waits for the row's home key first. A right key clicks; any
// other is a miss (NG0, a frame on its cap) and the same letter is asked again; misses add up over
// the set and the third not taken back with Backspace gives the kana up, which fails the set (the
// challenge goes on with the next kana, which then scores nothing).
#pragma once
#include <string>
#include <vector>

#include "units/typing/typing_run.h"

namespace pk::typing {

// What a menu row shows and asks.
struct RomajiRow {
  const char* title;        // "=== " title " ===" at (6, 1)
  const char* home_key;     // the key pressed before a two-letter kana's first letter, or ""
  const char* instruction;  // on row 12
  const char* labelled;     // the keys labelled on the caps (capitals written in a row)
};

// The questions of a set: entry base + digit for each digit of the sequence, in a random order
// where shuffled.
struct SetOrder {
  int base;
  const char* sequence;
  bool shuffled;
};

struct RomajiDrill {
  int entries;                 // the unit's RomajiTable: the first `entries` of romaji_kana()
  const RomajiRow* rows;       // menu rows 1 to 8 (element 0 is row 1)
  SetOrder (*set_order)(int);  // the questions of sets 1 to 32
  int challenge_first;         // the challenge asks these entries four times each
  int challenge_last;
  int challenge_swaps;           // positions 1 to this many are shuffled
  int word_rows_from;            // menu rows from this one on ask words on a screen of their own
  bool instruction_over_hands;   // the instruction again after the key on its cap
  bool finger_at_every_miss;     // a miss shows the finger's initial on the cap, past the limit too
  bool frame_only_picture_keys;  // keys that are not on the picture get no frame
  ChallengeEnd time_up;          // "［時間です］" and the score at the challenge's end
};

// The offset sequences of levels 1 to 4 of the kana rows (level 4 is level 1's, shuffled).
SetOrder level_order(int base, int level);

// The run operation.
void romaji_drill(const RomajiDrill& unit);

}  // namespace pk::typing
