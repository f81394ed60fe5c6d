// What the written-multiplication units (JYOU32, JYOU33, JYOU34, JYOU4) share: the answer fields
// their steps open (from drill_common), the tail of a number's full-width text that their columns
// write, boxes of fractional and signed sizes that a typed value draws over an area picture,
// arrows, and the whole numbers they draw from the generator.
#pragma once
#include <string>
#include <vector>

#include "drill_common/shapes.h"
#include "drill_common/step_fields.h"
#include "platform/painter.h"
#include "platform/screen.h"

namespace pk::multiply {

// The steps' answer fields (drill_common/step_fields.h), which the written division asks too.
using pk::AnswerField;
using pk::Entry;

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
// The arrows of drill_common/shapes.h.
using pk::arrow_head;
using pk::digit_arrow;

}  // namespace pk::multiply
