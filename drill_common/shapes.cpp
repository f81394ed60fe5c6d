#include "drill_common/shapes.h"

#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk {

void outline_box(double x, double y, double w, double h, int colour, int style) {
  draw_box(at(x, y), at(x + w, y + h), colour, style);
}

void filled_box(double x, double y, double w, double h, int colour) {
  fill_box(at(x, y), at(x + w, y + h), colour);
}

void edged_box(double x, double y, double w, double h, int outline, int fill) {
  fill_box(at(x, y), at(x + w, y + h), outline, fill);
}

void blank_corners(double x1, double y1, double x2, double y2) {
  fill_box(at(x1, y1), at(x2, y2), 0);
}

void triangle(Point a, Point b, Point c, int colour) { draw_polygon(a, {b, c, a}, colour); }

void filled_triangle(Point a, Point b, Point c, int colour, int fill) {
  draw_polygon(a, {b, c, a}, colour, true, fill);
}

int attempt_colour() { return 2 * static_cast<int>(shared.AnswerColour) + 1; }
int attempt_outline_colour() { return 2 * static_cast<int>(shared.AnswerColour) - 1; }

}  // namespace pk
