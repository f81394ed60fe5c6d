#include "units/typing/keyboard_picture.h"

#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::typing {

// The key, its cell (column 4 + 3c + r, row 7 + 2r for key column c and key row r), finger
// colour, small letter, spoken name (katakana, partly half-width) and finger word.
const std::array<KeyFinger, 30> KeyFingerTable = {{
    {"Q", 4, 7, 4, "q", "キュー", "小指"},      {"W", 7, 7, 6, "w", "ダブル", "薬指"},
    {"E", 10, 7, 3, "e", "イー", "中指"},       {"R", 13, 7, 2, "r", "アーﾙ", "人さし指"},
    {"T", 16, 7, 2, "t", "ティー", "人さし指"}, {"Y", 19, 7, 2, "y", "ワイ", "人さし指"},
    {"U", 22, 7, 2, "u", "ユー", "人さし指"},   {"I", 25, 7, 3, "i", "アイ", "中指"},
    {"O", 28, 7, 6, "o", "オー", "薬指"},       {"P", 31, 7, 4, "p", "ピー", "小指"},
    {"A", 5, 9, 4, "a", "エー", "小指"},        {"S", 8, 9, 6, "s", "エス", "薬指"},
    {"D", 11, 9, 3, "d", "ディー", "中指"},     {"F", 14, 9, 2, "f", "エフ", "人さし指"},
    {"G", 17, 9, 2, "g", "ジー", "人さし指"},   {"H", 20, 9, 2, "h", "エッﾁ", "人さし指"},
    {"J", 23, 9, 2, "j", "ジェー", "人さし指"}, {"K", 26, 9, 3, "k", "ケー", "中指"},
    {"L", 29, 9, 6, "l", "エル", "薬指"},       {";", 32, 9, 4, ";", "ｾﾐｺﾛﾝ", "小指"},
    {"Z", 6, 11, 4, "z", "ゼッﾄ", "小指"},      {"X", 9, 11, 6, "x", "エｯｸｽ", "薬指"},
    {"C", 12, 11, 3, "c", "シー", "中指"},      {"V", 15, 11, 2, "v", "ブイ", "人さし指"},
    {"B", 18, 11, 2, "b", "ビー", "人さし指"},  {"N", 21, 11, 2, "n", "エヌ", "人さし指"},
    {"M", 24, 11, 2, "m", "エム", "人さし指"},  {",", 27, 11, 3, ",", "コンﾏ", "中指"},
    {".", 30, 11, 6, ".", "ドッﾄ", "薬指"},     {"/", 33, 11, 4, "/", "ｽﾗｯｼｭ", "小指"},
}};

int layout_position(const std::string& key) {
  if (key.size() != 1) return -1;
  const size_t p = KeyLayout.find(lower_case(key)[0]);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

std::string KeyFinger::finger_initial() const { return left_chars(finger_word, 1); }

CapLabels cap_labels(const std::string& labelled_keys) {
  CapLabels labels;
  for (char k : KeyLayout) {
    const std::string key = upper_case(std::string(1, k));
    labels += labelled_keys.find(key) == std::string::npos ? "・" : to_full_width(key);
  }
  return labels;
}

CapLabels all_letter_labels() { return cap_labels("QWERTYUIOPASDFGHJKLZXCVBNM"); }

void copy_key_cap(Bitmap& picture, const Bitmap& key_cap, int x, int y) {
  copy_bitmap_piece(picture, x, y, 44, 64, key_cap, 0, 0);
}

void frame_wrong_key(int x, int y) {
  CLE0();
  set_pen_width(2);
  draw_box(at(x, y), step(28, 28), 2 * static_cast<int>(shared.AnswerColour) + 1);
  set_pen_width(1);
}

void print_naosi() {
  print_at(36, 6, "な");
  print_at(36, 7, "お");
  print_at(36, 8, "し");
}

void backspace_key_texts(int bs_colour, int naosi_colour) {
  set_colour(bs_colour);
  print_at(36, 5, "BS");
  set_colour(naosi_colour);
  print_naosi();
}

KeyboardPicture::KeyboardPicture(RunHolder& run)
    : key_cap_(run.load("key")), picture_(run.blank(512, 206)), current_(&KeyFingerTable[0]) {}

void KeyboardPicture::build(const CapLabels& labels, BackspaceKey backspace_key) {
  // The left hand's caps on silver, the right hand's on yellow: the border runs through the gaps
  // between T and Y, G and H, B and N.
  fill_box(picture_, at(0, 0), at(280, 206), 14);
  fill_box(picture_, at(240, 0), at(512, 65), 13);
  fill_box(picture_, at(256, 66), at(512, 131), 13);
  fill_box(picture_, at(272, 132), at(512, 206), 13);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) copy_key_cap(picture_, key_cap_, 48 * c + 16 * r + 2, 66 * r + 2);
  // The home marks near the bottom of F and J.
  draw_box(picture_, at(174, 114), step(22, 3), 0);
  draw_box(picture_, at(318, 114), step(22, 3), 0);
  if (backspace_key == BackspaceKey::kDrawn) fill_box(at(570, 166), step(40, 30), 14);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 10; ++c) {
      draw_text(picture_, substring_chars(labels, 10 * r + c + 1, 1), 48 * c + 16 * r + 8,
                66 * r + 11, 2, 2, 10);
    }
  }
}

void KeyboardPicture::show() const {
  fill_box(at(0, 198), step(624, 363), 0);
  show_bitmap(picture_, 56, 188);
}

void KeyboardPicture::find_key(const std::string& key) {
  const std::string wanted = upper_case(key);
  for (const KeyFinger& k : KeyFingerTable) {
    if (wanted == k.key) current_ = &k;
  }
}

void KeyboardPicture::show_key_hint(int answer_column) const {
  locate_cursor(0, 3);
  BOX0(40, 0);
  set_colour(7);
  locate_cursor(answer_column, 3);
  print_text("↓ ", kSemi);
  const KeyFinger& k = key();
  const std::string hint =
      "(" + std::string(k.small_letter) + k.spoken_name + ")" + std::string(k.finger_word);
  set_colour(1);
  if (answer_column > 16) locate_cursor(answer_column - text_length(hint), 3);
  print_text(hint, kSemi);
}

void KeyboardPicture::draw_guide_hands() const {
  const int p = static_cast<int>(current_ - KeyFingerTable.data());
  const int c = p % 10, r = p / 10;
  set_pen_width(3);
  if (key().left_hand()) {
    // The index finger reaches one key further in for T, G and B.
    YUBIL(10 + 16 * r + (c == 4 ? 48 : 0), 332 + 64 * r, 15);
    YUBIR(416, 410, 15);
  } else {
    YUBIL(26, 398, 15);
    YUBIR(400 + 16 * r - (c == 5 ? 48 : 0), 348 + 64 * r, 15);
  }
  set_pen_width(1);
}

void KeyboardPicture::mark_key_to_press(const std::string& letter) const {
  const KeyFinger& k = key();
  set_colour(k.finger_colour + 8);
  locate_cursor(k.cell_column, k.cell_row - 1);
  print_text(to_full_width(letter), kSemi);
  set_colour(k.finger_colour);
  locate_cursor(k.cell_column, k.cell_row);
  print_text(k.finger_initial(), kSemi);
}

void KeyboardPicture::mark_wrong_key(const std::string& typed) const {
  // A key that is not on the picture has position -1, which puts its frame left of the picture.
  const int p = layout_position(typed);
  const int c = p % 10, r = p / 10;
  frame_wrong_key(65 + 48 * c + 16 * r, 201 + 66 * r);
}

}  // namespace pk::typing
