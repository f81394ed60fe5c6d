// The two-row keyboard of the one-handed kana units and what is drawn round it: the base picture
// (grey left half, teal right half, twenty caps with their letters, the digit row, the home mark
// on F) built once per run, a working copy with the kana of a KeyCapLayout drawn on the caps at
// every key step and shown at (28, 222), the side panel (Backspace key, arrow keys, the hand),
// the key hint, the hand picture, the step labels and the hand switch.
//
// Positions (column, row) are text cells of the drill font (16 x 33 pixels); (x, y) are pixels.
#pragma once
#include <string>

#include "platform/bitmap.h"
#include "units/typing/kana_keys.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

class OneHandKeyboard {
 public:
  // The key cap, the base picture and its working copy (512 x 166), the base built.
  explicit OneHandKeyboard(RunHolder& run);

  // The base copied onto the working copy, the layout's 20 characters drawn on the caps in their
  // fingers' colours, and the copy shown.
  void show_layout(const KeyCapLayout& layout);
  const KeyCapLayout& layout() const { return layout_; }

  // The hint of the expected key on row 3: "↓ " at the arrow column, then the key name and the
  // finger name in the finger's colour, after the arrow up to position 18 and ending at the
  // position beyond it, always inside the window (on the side where it fits, or split about the
  // arrow); then the hand picture.
  enum class KeyName { kShown, kBlank };
  void show_key_hint(char key, int arrow_column, int position, KeyName key_name) const;
  // The finger's initial on the key's cap and, reversed above it, what the layout shows there.
  void finger_mark(char key) const;

 private:
  const Bitmap& key_cap_;
  Bitmap& base_;
  Bitmap& working_;
  KeyCapLayout layout_;
};

// The hand picture for the expected key: the hand whose half of the keyboard holds it (which is
// TypingHand's but for an item begun before a switch), its fingertips on the key's row.
void hand_picture(char key);

// The side panel right of the keyboard (columns 34 to 36, rows 7 to 12): the Backspace key with
// "BS " and な お し, the arrow keys, and the hand in dim silver. Its first two steps alone are the
// Backspace key.
void backspace_key();
void side_panel();
// "1:行は？" and "2:字は？" over the keyboard, the expected step's in yellow.
void step_labels(int expected_step);
// Right makes TypingHand "右", Left "左", and the side panel names it (the dim set stays selected
// until the unit selects the bright one again). True when the key was one of them.
bool switch_hand(const std::string& key);
// The bright text colours again after a hand switch.
void bright_colours();

}  // namespace pk::typing
