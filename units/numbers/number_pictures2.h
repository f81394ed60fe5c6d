// Pictures and helpers shared by the units of numbers to 1000 and 10000, the large numbers and
// the rounding unit: the digit string, the number line with its markers, the answer tries of the
// units with a miss routine of their own, and the pieces the two large-number units share. They
// build on number_pictures.h (boxes, triangles, cells, attempt colours).
#pragma once
#include <functional>
#include <string>

#include "drill_common/pkw.h"
#include "units/numbers/number_pictures.h"

namespace pk {

// The units of grades 2 to 4 draw with the number units' boxes, triangles and cells.
using numbers::attempt_colour;
using numbers::attempt_outline_colour;
using numbers::blank_cells;
using numbers::blank_corners;
using numbers::filled_box;
using numbers::filled_triangle;
using numbers::outline_box;
using numbers::print_at;
using numbers::print_over;
using numbers::triangle;

// The digit string: the digits "0" to "8" in the order one pass of RND0's swap rule gives, driven
// by the digit text of one fresh random_number (the generator is not reseeded here); a leading
// "0" then becomes "9". Nine distinct digits that never start with 0.
std::string digit_string();

// A box (x, y) w x h filled with `fill` and edged in `outline` (the generic boxes, triangles and
// cells are number_pictures.h's).
void edged_box(double x, double y, double w, double h, int outline, int fill);

// The first d digits of the whole number floor(x x 10^9 + 1) (1 to 10^9 for x in [0, 1)), or ""
// when it has fewer than d digits.
std::string first_digits(int d, double x);
// A number's digits without the sign blank ("-" kept for a negative one).
std::string digits_of(double v);

// The answer tries of the units whose miss routine is their own (no NG0): while MissCount is
// within `limit`, CLE0, the text colour (`colour`, or AnswerColour when it is -1), the field, Esc
// (EndStatus), the typed answer drawn back, then OK0 for a right one; a miss plays BU0, counts,
// and shows miss_word() in the message area, yellow at the first miss and red after. Past the
// limit X0LMT(answer_text) gives the question up.
struct Tries {
  int limit = 2;
  std::string answer_text;
  int colour = -1;
  std::function<void()> field;
  std::function<void()> after_input = [] {};
  std::function<bool()> right;
  std::function<std::string()> miss_word;
};
Answer answer_tries(const Tries& t);

// One answer of the large-number units: the answer text, its field, and what the typed answer
// draws back into the picture.
struct LargeAnswer {
  std::string answer;
  int column = 0, row = 0, length = 0;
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

// A number line of 51 small ticks 12 pixels apart (graphics colour 15, 8 long) and 11 long ticks
// every fifth (colour 13, 12 long), with value markers (filled, pointing up from below) and answer
// markers (outlined, pointing down onto the line).
struct NumberLine {
  int x0;           // x of 0
  double per_unit;  // pixels per unit
  int small_y;      // top of the small ticks; the long ticks start 4 pixels higher
  int zero_column;  // "0" at (zero_column, 10) and the end label at (35, 10)
  const char* end_label;
  int value_tip_y, value_half_width, value_height, value_colour;
  int answer_tip_y, answer_half_width, answer_height;

  double x_of(double v) const { return x0 + per_unit * v; }
  void draw(bool labels) const;
  void value_marker(double v) const;
  void answer_marker(double w) const;  // in the attempt colour
};

}  // namespace pk
