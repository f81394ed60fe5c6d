// What the large-number units SU3 and SU4 share (their answers, the places of a number, the
// choice of "＜", "＞" and "＝"), and the digit string that they and GAISU4 draw their numbers
// from.
#pragma once
#include <functional>
#include <string>

#include "drill_common/pkw.h"

namespace pk::numbers {

// The digit string: the digits "0" to "8" in the order one pass of RND0's swap rule gives, driven
// by the digit text of one fresh random_number (the generator is not reseeded here); a leading
// "0" then becomes "9". Nine distinct digits that never start with 0.
std::string digit_string();

// The first d digits of the whole number floor(x x 10^9 + 1) (1 to 10^9 for x in [0, 1)), or ""
// when it has fewer than d digits.
std::string first_digits(int d, double x);
// A number's digits without the sign blank ("-" kept for a negative one).
std::string digits_of(double v);

// One answer of the large-number units: the answer text, its field, and what the typed answer
// draws back into the picture (`{.answer = "7", .column = 36, .row = 3, .length = 2}`).
struct LargeAnswer {
  std::string answer;
  int column = 0;
  int row = 0;
  int length = 0;
  bool digit_field = false;  // IN0GZ (mode "押上"), its column that of the last digit
  int steps = 1;             // answers to the question; the row sets up each in turn
  std::function<void()> after_input = [] {};
};
// Its tries (answer_tries) in text colour 6 with the unit's own check and miss word.
Answer ask_large(const LargeAnswer& a, int limit, const std::function<bool()>& right,
                 const std::function<std::string()>& miss_word);

// --- The large-number units (to 億 and 兆) ---------------------------------------------------

// k zeros ("" for k <= 0), and 10 to the e as a whole number.
std::string zeros(int k);
long power10(int e);
// The name of place p (1 to 8) counted from the left of two groups of four: "千", "百", "十" or
// "一", followed by the higher group's word for p < 5.
std::string place_name(int p, const std::string& group);
// A hint in text colour 1 at (column, row), followed by the right-arrow key (AnswerColour 3).
void fix_hint(int column, int row, const std::string& text);
// The three choices "＜", "＞", "＝" at column 4 of rows 4 to 6, each followed by the Enter key.
void choice_lines();
// The sign of the typed choice (1, 2 or 3) at column 16 of row 2, in the answer colour.
void show_choice();
// A full-width number through a byte field of `field_bytes` on row 5, placed so that its last
// character ends just before column `end` (the field's cells blanked first).
void right_aligned(int end, int field_bytes, const std::string& full_width);

}  // namespace pk::numbers
