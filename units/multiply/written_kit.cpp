#include "units/multiply/written_kit.h"

#include <algorithm>
#include <cmath>

#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk::multiply {

namespace {

// A size such as 0.1 x 30 / 3 comes out a hair off the whole number it stands for; dropping what
// lies below a millionth first makes a box and an outline of the same size meet, and halves
// then go away from zero. Sizes far off the window are held where the painter clips them.
long whole_pixel(double v) {
  const double held = std::clamp(v, -1e7, 1e7);
  return round_whole(std::round(held * 1e6) / 1e6);
}

// The two corners of a sized box, rounded once.
struct PixelCorners {
  long x0, y0, x1, y1;
};
PixelCorners corners_of(double x, double y, double w, double h) {
  const long xa = whole_pixel(x), xb = whole_pixel(x + w);
  const long ya = whole_pixel(y), yb = whole_pixel(y + h);
  return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

}  // namespace

std::string full_width_tail(double v, int bytes) {
  const std::string text = to_full_width(to_text(v));
  std::string tail;
  for (int k = 1; k <= char_count(text); ++k) {
    const std::string longer = right_chars(text, k);
    if (text_length(longer) > bytes) break;
    tail = longer;
  }
  return tail;
}

std::string full_width_of_last(double v, int chars) {
  return to_full_width(right_text(to_text(v), chars));
}

void fill_sized_box(double x, double y, double w, double h, int colour) {
  const PixelCorners c = corners_of(x, y, w, h);
  fill_box(at(c.x0, c.y0), at(c.x1, c.y1), colour);
}

void outline_sized_box(double x, double y, double w, double h, int colour, int style) {
  const PixelCorners c = corners_of(x, y, w, h);
  draw_box(at(c.x0, c.y0), at(c.x1, c.y1), colour, style);
}

void polyline(const std::vector<Point>& points, int colour) {
  if (points.empty()) return;
  draw_polygon(points.front(), std::vector<Point>(points.begin() + 1, points.end()), colour);
}

}  // namespace pk::multiply
