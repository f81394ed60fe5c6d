#include "drill_common/shapes.h"

#include <cmath>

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

void arrow_head(Point tip, Point from, int colour, double length) {
  const double dx = from.x - tip.x, dy = from.y - tip.y;
  const double along = std::hypot(dx, dy);
  if (along == 0) return;
  const double ux = dx / along, uy = dy / along;
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (const double sign : {1.0, -1.0}) {
    const double hx = ux * c - sign * uy * s, hy = sign * ux * s + uy * c;
    draw_line(at(tip.x, tip.y), at(tip.x + length * hx, tip.y + length * hy), colour, kStyleSolid);
  }
}

void digit_arrow(double x_from, double y_from, double x_to, double y_to, int colour) {
  draw_line(at(x_from, y_from), at(x_to, y_to), colour, kStyleSolid);
  arrow_head(at(x_to, y_to), at(x_from, y_from), colour);
}

int attempt_colour() { return 2 * static_cast<int>(shared.AnswerColour) + 1; }
int attempt_outline_colour() { return 2 * static_cast<int>(shared.AnswerColour) - 1; }

}  // namespace pk
