#include "units/typing/one_hand_keyboard.h"

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"

namespace pk::typing {

namespace {

// Palette modes of set_colour: the bright text colours, and the dim ones.
constexpr int kBright = 4;
constexpr int kDim = 0;

void print_hand_label() {
  set_colour(7, -1, -1, kDim);
  blank_cells(34, 12, 4);
  print_text(shared.TypingHand == "右" ? "右手" : "左手", kSemi);
}

// An arrow key's picture at a cell: a blanked box of two cells and the key drawn in grey.
void arrow_key(int column, void (*glyph)()) {
  locate_cursor(column, 11);
  PT0();
  BOX0(2, 0);
  glyph();
}

}  // namespace

OneHandKeyboard::OneHandKeyboard(RunHolder& run)
    : key_cap_(run.load("key")), base_(run.blank(512, 166)), working_(run.blank(512, 166)) {
  fill_box(base_, at(0, 0), at(260, 166), 1);
  fill_box(base_, at(261, 0), at(512, 166), 10);
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 10; ++k) {
      copy_key_cap(base_, key_cap_, 48 * k + 16 * r + 14, 66 * r + 35);
      draw_text(base_, kPictureKeys.substr(10 * r + k, 1), 48 * k + 16 * r + 32, 66 * r + 70, 1, 1,
                2);
    }
  }
  draw_box(base_, at(186, 132), step(22, 3), 0);  // the home mark on F
  draw_text(base_, "1  2  3  4  5  6  7  8  9  0", 32, 0, 2, 2, 14);
}

void OneHandKeyboard::show_layout(const KeyCapLayout& layout) {
  layout_ = layout;
  copy_bitmap_piece(working_, 0, 0, 512, 166, base_, 0, 0);
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 10; ++k) {
      const int f = key_hint(kPictureKeys[10 * r + k]).finger_colour;
      draw_text(working_, substring_chars(layout, 10 * r + k + 1, 1), 48 * k + 16 * r + 21,
                66 * r + 40, 2, 2, 2 * f + 1);
    }
  }
  show_bitmap(working_, 28, 222);
}

void OneHandKeyboard::show_key_hint(char key, int arrow_column, int position,
                                    KeyName key_name) const {
  const KeyHint& h = key_hint(key);
  const std::string name = key_name == KeyName::kShown ? h.key_name : "";
  blank_cells(0, 3, 40);
  set_colour(7);
  const std::string arrow = "↓ ";
  print_at(arrow_column, 3, arrow);
  set_colour(h.finger_colour);
  // Left of the arrow, ending at `position`, from position 19; else after the arrow, where it
  // fits inside the window (else left of it again). A long hint that fits on neither side (the
  // right hand's finger and a key's name, from position 15 to 19) has its finger left of the arrow
  // and the key's name after it.
  const std::string finger = "(" + std::string(h.finger) + ")";
  const int width = text_length(finger + name);
  const bool left_fits = position - width + 1 >= 0;
  const bool right_fits = arrow_column + text_length(arrow) + width <= kWindowColumns;
  if (left_fits && (position > 18 || !right_fits)) {
    print_at(position - width + 1, 3, name + finger);
  } else if (right_fits) {
    print_text(finger + name, kSemi);
  } else {
    print_text(name, kSemi);
    print_at(position - text_length(finger) + 1, 3, finger);
  }
  hand_picture(key);
}

void OneHandKeyboard::finger_mark(char key) const {
  const KeyHint& h = key_hint(key);
  set_colour(h.finger_colour);
  print_at(h.column + 1, h.row, h.finger_initial());
  set_colour(h.finger_colour + 8);
  print_at(h.column + 1, h.row - 1,
           substring_chars(layout_, static_cast<int>(kPictureKeys.find(key)) + 1, 1));
}

void hand_picture(char key) {
  // The left hand reaches one key in for G only, the right hand for Y and H.
  set_pen_width(3);
  if (left_half(key)) {
    const bool upper = std::string("QWERT").find(key) != std::string::npos;
    YUBIL(upper ? -4 : key == 'G' ? 60 : 12, upper ? 406 : 470, 15);
  } else {
    const bool upper = std::string("YUIOP").find(key) != std::string::npos;
    YUBIR(upper ? (key == 'Y' ? 338 : 386) : (key == 'H' ? 354 : 402), upper ? 422 : 486, 15);
  }
  set_pen_width(1);
}

void backspace_key() {
  set_colour(7, -1, -1, kBright);
  fill_box(at(556, 223), step(40, 42), 14);
  print_at(35, 7, "BS ");
  set_colour(1);
  print_at(35, 8, "な");
  print_at(35, 9, "お");
  print_at(35, 10, "し");
}

void side_panel() {
  backspace_key();
  shared.AnswerColour = 1;
  arrow_key(34, LY0);
  arrow_key(36, RY0);
  print_hand_label();
  set_colour(7, -1, -1, kBright);
}

void step_labels(int expected_step) {
  draw_text("1:行は？", 144, 186, 1, 1, expected_step == 1 ? 13 : 12);
  draw_text("2:字は？", 304, 186, 1, 1, expected_step == 2 ? 13 : 12);
}

bool switch_hand(const std::string& key) {
  if (key_code(key) == kKeyRight) {
    shared.TypingHand = "右";
  } else if (key_code(key) == kKeyLeft) {
    shared.TypingHand = "左";
  } else {
    return false;
  }
  print_hand_label();
  return true;
}

void bright_colours() { set_colour(-1, -1, -1, kBright); }

}  // namespace pk::typing
