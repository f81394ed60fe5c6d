#include "units/numbers/number_line.h"

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/screen.h"

namespace pk::numbers {

void NumberLine::draw() const {
  for (int i = 0; i <= 50; ++i) draw_line(at(x0 + 12 * i, small_y), step(0, 8), 15);
  for (int i = 0; i <= 10; ++i) draw_line(at(x0 + 60 * i, small_y - 4), step(0, 12), 13);
}

void NumberLine::draw_labelled() const {
  draw();
  print_at(zero_column, 10, "0");
  print_at(35, 10, end_label);
}

void NumberLine::value_marker(double v) const {
  const double x = x_of(v);
  const double base = value_tip_y + value_height;
  filled_triangle(at(x, value_tip_y), at(x - value_half_width, base),
                  at(x + value_half_width, base), value_colour, value_colour);
}

void NumberLine::answer_marker(double w) const {
  const double x = x_of(w);
  const double top = answer_tip_y - answer_height;
  triangle(at(x, answer_tip_y), at(x - answer_half_width, top), at(x + answer_half_width, top),
           attempt_colour());
}

}  // namespace pk::numbers
