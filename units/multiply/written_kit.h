// What the written-multiplication units (JYOU32, JYOU33, JYOU34, JYOU4) share: the answer fields
// their steps open, the tail of a number's full-width text that their columns write, boxes of
// fractional and signed sizes that a typed value draws over an area picture, arrows, and the
// whole numbers they draw from the generator.
#pragma once
#include <string>
#include <vector>

#include "platform/painter.h"
#include "platform/screen.h"

namespace pk::multiply {

// How a step's answer is typed.
enum class Entry {
  Number,              // IN0: half-width, ended by Enter
  PushedDigits,        // IN0G "押上": right-aligned digits, each new one behind the others
  OnesFirstDigits,     // IN0G "下位": right-aligned digits typed from the ones
  Key,                 // IN0S: one half-width key, taken without Enter
  FullWidthKey,        // IN0SZ: one key shown full-width
  FullWidthOnesFirst,  // IN0GZ "下位": full-width digits typed from the ones
};

// A step's answer field: the entry, its cell (the first cell for IN0, the last for the digit
// fields) and the bytes or digits it takes (not used by the one-key fields).
struct AnswerField {
  Entry entry = Entry::Number;
  int column = 0;
  int row = 0;
  int length = 0;
};
// Opens the field with no unit text; the answer comes back in TypedText.
void open_field(const AnswerField& f);

// Values through a print_using template from (column, row) in a text colour; the cursor stays
// after them.
template <class... V>
void print_using_in(int colour, int column, int row, const std::string& tmpl, const V&... values) {
  set_colour(colour);
  locate_cursor(column, row);
  print_using(tmpl, values..., kSemi);
}

// The last `bytes` bytes of the full-width text of v (a full-width blank for the sign, then the
// digits), whole characters only: the whole text when it is shorter.
std::string full_width_tail(double v, int bytes);
// The full-width form of the last `chars` characters of v's half-width text.
std::string full_width_of_last(double v, int chars);

// Boxes given by a corner and a signed width and height in pixels that need not be whole; a
// negative width runs leftwards from the corner, a width of 0 is a line. The corners are rounded
// once, the same way for filled boxes and outlines, so an outline drawn with the sizes of a box
// lies on that box.
void fill_sized_box(double x, double y, double w, double h, int colour);
void outline_sized_box(double x, double y, double w, double h, int colour, int style = kStyleSolid);

// An open path through the points, solid.
void polyline(const std::vector<Point>& points, int colour);
// Two strokes back from `tip`, `length` pixels long and 30 degrees off the line to `from`.
void arrow_head(Point tip, Point from, int colour, double length = 7);
// An arrow from (x_from, y_from) to (x_to, y_to) with its head at the second end.
void digit_arrow(double x_from, double y_from, double x_to, double y_to, int colour);

// floor(random_number * span) + first: a whole number from first to first + span - 1.
int draw_whole(int span, int first);

}  // namespace pk::multiply
