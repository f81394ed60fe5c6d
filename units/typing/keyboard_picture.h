// The drawn keyboard of the typing units: thirty key caps copied from the key-cap picture "KEY"
// onto an off-screen picture, labelled for the exercise, shown in the lower half of the screen
// with both hands resting on it, the key to press marked in its finger's colour and frames round
// the keys typed wrongly.
//
// The three-row picture of the alphabet and romaji units is KeyboardPicture; the one-handed kana
// units build a two-row picture of their own from the same cap (copy_key_cap) and frame wrong keys
// with the same frame (frame_wrong_key).
//
// Positions (column, row) are text cells of the drill font (16 x 33 pixels); (x, y) are pixels.
#pragma once
#include <array>
#include <string>

#include "platform/bitmap.h"
#include "units/typing/typing_run.h"

namespace pk::typing {

// The thirty keys of the picture row by row, ten to a row: key p (from 0) stands in key column
// p MOD 10 and key row p \ 10 (0 Q to P, 1 the home row A to ;, 2 Z to /).
inline const std::string KeyLayout = "qwertyuiopasdfghjkl;zxcvbnm,./";
// The position of a typed key in KeyLayout after lower_case, -1 when it is none of the thirty.
int layout_position(const std::string& key);

// One key of the picture: the key as the exercises write it (a capital or a sign), the text cell
// over the lower part of its cap (the cell above it is over the upper part), the finger's text
// colour (4 little finger, 6 ring, 3 middle, 2 index), its small letter, its spoken name and the
// finger word.
struct KeyFinger {
  const char* key;
  int cell_column;
  int cell_row;
  int finger_colour;
  const char* small_letter;
  const char* spoken_name;
  const char* finger_word;

  bool left_hand() const { return cell_column < 19; }
  // The finger word's first character: 小, 薬, 中 or 人.
  std::string finger_initial() const;
};
extern const std::array<KeyFinger, 30> KeyFingerTable;

// Thirty full-width characters, one per cap in KeyLayout order; "・" marks a cap without a letter.
using CapLabels = std::string;
// The labels with the named keys (capitals and signs, written one after the other: "ASDFJKL;")
// in full-width capitals and "・" on every other cap.
CapLabels cap_labels(const std::string& labelled_keys);
// The same labels for all 26 letters.
CapLabels all_letter_labels();

// The key-cap piece (44 x 64 from the top-left corner of "KEY") at (x, y) of a picture. The cap
// picture is 62 pixels high: the piece's two lowest rows fall outside it and are left out.
void copy_key_cap(Bitmap& picture, const Bitmap& key_cap, int x, int y);
// The frame round a key typed wrongly, 28 x 28 pixels from (x, y), in the graphics colour of the
// answer colour that CLE0 takes from MissCount as it stands at the call; pen width 2.
void frame_wrong_key(int x, int y);

// The texts on the Backspace key right of the picture: な お し down column 36 (rows 6 to 8) in
// the current text colour; with "BS" at (36, 5) above them, each in its colour.
void print_naosi();
void backspace_key_texts(int bs_colour, int naosi_colour);

class KeyboardPicture {
 public:
  // create_keyboard_picture: the key cap and the blank 512 x 206 picture, released with the run.
  explicit KeyboardPicture(RunHolder& run);

  // build_keyboard_picture: background, caps, home marks and labels off screen; the Backspace
  // key on the window unless the unit draws none.
  enum class BackspaceKey { kDrawn, kLeftOut };
  void build(const CapLabels& labels, BackspaceKey backspace_key = BackspaceKey::kDrawn);
  // show_keyboard_picture: the window cleared from y 198 down (left of x 624), then the picture
  // at (56, 188).
  void show() const;
  // find_key: the row of upper_case(key) becomes the current key; a key not in the table leaves
  // the current key as it was.
  void find_key(const std::string& key);
  const KeyFinger& key() const { return *current_; }
  // show_key_hint: "↓ " at the answer column of row 3 and the hint in blue after it, or ending
  // before the arrow when the column is beyond 16.
  void show_key_hint(int answer_column) const;
  // draw_guide_hands: the hand of the current key on its row, the other at rest.
  void draw_guide_hands() const;
  // mark_key_to_press: the letter reversed in the finger's colour on the upper part of the cap,
  // the finger's initial below it.
  void mark_key_to_press(const std::string& letter) const;
  // mark_wrong_key: the frame on the typed key's cap, at (17, 201) for a key not on the picture.
  void mark_wrong_key(const std::string& typed) const;

 private:
  const Bitmap& key_cap_;
  Bitmap& picture_;
  const KeyFinger* current_;
};

}  // namespace pk::typing
