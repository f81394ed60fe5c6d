#include "platform/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/font.h"

namespace pk {

namespace {

using i64 = int64_t;

// Far-off coordinates (units draw bars thousands of pixels long and arrows at y = -17000) are
// legal; they are held to a range where the arithmetic below stays exact.
constexpr double kCoordLimit = 1e9;
constexpr double kRadiusLimit = 1e5;

i64 to_px(double v) {
  if (std::isnan(v)) return 0;
  return std::lround(std::clamp(v, -kCoordLimit, kCoordLimit));
}

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

uint8_t colour_or(const Surface& s, int c) {
  if (c < 0) c = s.drawing_colour;
  return static_cast<uint8_t>(c & 15);
}

// The point p stands for, given the point a relative one is measured from.
void resolve(Point p, double base_x, double base_y, double& x, double& y) {
  x = finite_or(p.x, 0);
  y = finite_or(p.y, 0);
  if (p.relative) {
    x += base_x;
    y += base_y;
  }
}

bool pattern_on(int pattern, i64 x, i64 y) {
  auto m8 = [](i64 v) { return ((v % 8) + 8) % 8; };
  switch (pattern) {
    case 1:
      return false;  // transparent: nothing filled
    case 2:
      return m8(y) == 0;
    case 3:
      return m8(x) == 0;
    case 4:
      return m8(x - y) == 0;  // lines running down from left to right
    case 5:
      return m8(x + y) == 0;
    case 6:
      return m8(x) == 0 || m8(y) == 0;  // crossed horizontal and vertical lines
    case 7:
      return m8(x - y) == 0 || m8(x + y) == 0;
    default:
      return true;
  }
}

// Whether a fill pattern paints every pixel of what it fills.
bool solid_pattern(int pattern) { return pattern < 1 || pattern > 7; }

// The runs a filled figure paints solid, handed to a surface with a text grid when the figure is
// done; nothing is gathered for other surfaces or for a hatch.
class PaintedRuns {
 public:
  explicit PaintedRuns(const Surface& s)
      : on_(s.keeps_text_grid() && solid_pattern(s.fill_pattern)), width_(s.canvas.width) {}
  void add(i64 y, i64 x0, i64 x1) {
    if (!on_) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, width_ - 1);
    if (x0 <= x1)
      runs_.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
  }
  void hand_to(Surface& s) {
    if (!runs_.empty()) s.painted_over(runs_);
  }

 private:
  bool on_;
  int width_;
  std::vector<PaintedRun> runs_;
};

void fill_pixel(Surface& s, i64 x, i64 y, uint8_t c) {
  if (pattern_on(s.fill_pattern, x, y)) s.canvas.put(static_cast<int>(x), static_cast<int>(y), c);
}

void fill_span(Surface& s, i64 y, i64 x0, i64 x1, uint8_t c) {
  if (y < 0 || y >= s.canvas.height) return;
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, s.canvas.width - 1);
  for (i64 x = x0; x <= x1; ++x) fill_pixel(s, x, y, c);
}

// One point of a line or outline in the pen's width (a round brush).
void plot(Surface& s, i64 x, i64 y, uint8_t c) {
  const int w = std::max(1, s.pen_width);
  if (w == 1) {
    if (x >= 0 && y >= 0 && x < s.canvas.width && y < s.canvas.height)
      s.canvas.put(static_cast<int>(x), static_cast<int>(y), c);
    return;
  }
  const int lo = -(w / 2), hi = (w - 1) / 2;
  const double centre = (lo + hi) / 2.0, r2 = w * w / 4.0 + 1e-9;
  for (int oy = lo; oy <= hi; ++oy)
    for (int ox = lo; ox <= hi; ++ox) {
      if ((ox - centre) * (ox - centre) + (oy - centre) * (oy - centre) > r2) continue;
      const i64 px = x + ox, py = y + oy;
      if (px >= 0 && py >= 0 && px < s.canvas.width && py < s.canvas.height)
        s.canvas.put(static_cast<int>(px), static_cast<int>(py), c);
    }
}

// Cuts a segment to a box around the canvas, so that a line thousands of pixels long costs only
// the pixels near the picture. Lines that stay near the canvas are left exactly as given.
bool clip_segment(const Surface& s, i64& x0, i64& y0, i64& x1, i64& y1) {
  const i64 m = 64 + s.pen_width;
  const i64 xmin = -m, ymin = -m, xmax = s.canvas.width + m, ymax = s.canvas.height + m;
  auto in = [&](i64 x, i64 y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
  if (in(x0, y0) && in(x1, y1)) return true;
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(x0 - xmin), static_cast<double>(xmax - x0),
                       static_cast<double>(y0 - ymin), static_cast<double>(ymax - y0)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = static_cast<double>(x0), oy = static_cast<double>(y0);
  x0 = std::lround(ox + t0 * dx);
  y0 = std::lround(oy + t0 * dy);
  x1 = std::lround(ox + t1 * dx);
  y1 = std::lround(oy + t1 * dy);
  return true;
}

// `painted`, when given, gathers the line's pixels as runs (a pen of one pixel only).
void raster_line(Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, uint8_t c, bool dotted,
                 PaintedRuns* painted = nullptr) {
  if (!clip_segment(s, x0, y0, x1, y1)) return;
  if (s.pen_width > 1) painted = nullptr;
  const i64 dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const i64 sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  i64 err = dx + dy;
  for (i64 n = 0;; ++n) {
    if (!dotted || n % 2 == 0) {
      plot(s, x0, y0, c);
      if (painted && y0 >= 0 && y0 < s.canvas.height) painted->add(y0, x0, x0);
    }
    if (x0 == x1 && y0 == y1) break;
    const i64 e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void raster_box(Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, uint8_t c, bool dotted) {
  raster_line(s, x0, y0, x1, y0, c, dotted);
  raster_line(s, x1, y0, x1, y1, c, dotted);
  raster_line(s, x1, y1, x0, y1, c, dotted);
  raster_line(s, x0, y1, x0, y0, c, dotted);
}

// The two corners of a box or the two ends of a line, with the second corner made the current
// point.
struct Corners {
  i64 x0, y0, x1, y1;
};
Corners take_corners(Surface& s, Point first, Point second) {
  double ax, ay, bx, by;
  resolve(first, s.pen_x, s.pen_y, ax, ay);
  resolve(second, ax, ay, bx, by);
  s.pen_x = bx;
  s.pen_y = by;
  return {to_px(ax), to_px(ay), to_px(bx), to_px(by)};
}

// Pixels of an ellipse outline with whole radii a and b around the origin (midpoint method).
template <class F>
void ellipse_outline(i64 a, i64 b, F&& put) {
  if (a == 0 || b == 0) {
    for (i64 x = -a; x <= a; ++x) put(x, 0);
    for (i64 y = -b; y <= b; ++y) put(0, y);
    return;
  }
  auto put4 = [&](i64 x, i64 y) {
    put(x, y);
    put(-x, y);
    put(x, -y);
    put(-x, -y);
  };
  const double a2 = static_cast<double>(a) * a, b2 = static_cast<double>(b) * b;
  i64 x = 0, y = b;
  double ddx = 0, ddy = 2 * a2 * y;
  double d1 = b2 - a2 * b + 0.25 * a2;
  while (ddx < ddy) {
    put4(x, y);
    ++x;
    ddx += 2 * b2;
    if (d1 < 0) {
      d1 += ddx + b2;
    } else {
      --y;
      ddy -= 2 * a2;
      d1 += ddx - ddy + b2;
    }
  }
  double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
  while (y >= 0) {
    put4(x, y);
    --y;
    ddy -= 2 * a2;
    if (d2 > 0) {
      d2 += a2 - ddy;
    } else {
      ++x;
      ddx += 2 * b2;
      d2 += ddx - ddy + a2;
    }
  }
}

// A fraction of a turn brought into [0, 1): 1 counts as 0, and values the units should not pass
// (negative, above 1, not finite) still give a figure.
double turn_fraction(double f) {
  f = finite_or(f, 0);
  return f - std::floor(f);
}

}  // namespace

void draw_line(Surface& s, Point first, Point second, int colour, int style) {
  const Corners k = take_corners(s, first, second);
  raster_line(s, k.x0, k.y0, k.x1, k.y1, colour_or(s, colour), style == kStyleDotted);
  s.canvas.touch();
}

void draw_box(Surface& s, Point first, Point second, int colour, int style) {
  const Corners k = take_corners(s, first, second);
  raster_box(s, k.x0, k.y0, k.x1, k.y1, colour_or(s, colour), style == kStyleDotted);
  s.canvas.touch();
}

void fill_box(Surface& s, Point first, Point second, int colour, int fill_colour, int style) {
  const Corners k = take_corners(s, first, second);
  const uint8_t outline = colour_or(s, colour);
  const uint8_t inside = fill_colour < 0 ? outline : colour_or(s, fill_colour);
  const i64 top = std::max<i64>(std::min(k.y0, k.y1), 0);
  const i64 bottom = std::min<i64>(std::max(k.y0, k.y1), s.canvas.height - 1);
  PaintedRuns painted(s);
  for (i64 y = top; y <= bottom; ++y) {
    fill_span(s, y, std::min(k.x0, k.x1), std::max(k.x0, k.x1), inside);
    painted.add(y, std::min(k.x0, k.x1), std::max(k.x0, k.x1));
  }
  raster_box(s, k.x0, k.y0, k.x1, k.y1, outline, style == kStyleDotted);
  painted.hand_to(s);
  s.canvas.touch();
}

void draw_circle(Surface& s, Point centre, double radius, int colour, double aspect, double start,
                 double end, bool filled, int fill_colour) {
  double cxd, cyd;
  resolve(centre, s.pen_x, s.pen_y, cxd, cyd);
  s.pen_x = cxd;
  s.pen_y = cyd;
  const i64 cx = to_px(cxd), cy = to_px(cyd);
  const double rx = std::min(std::fabs(finite_or(radius, 0)), kRadiusLimit);
  const double ry = std::min(std::fabs(rx * finite_or(aspect, 1)), kRadiusLimit);
  const i64 a = std::lround(rx), b = std::lround(ry);
  const double fs = turn_fraction(start), fe = turn_fraction(end);
  const bool whole = fs == fe;
  // The direction of a pixel as a fraction of a turn, clockwise on screen from 3 o'clock.
  auto direction = [&](i64 dx, i64 dy) {
    double t = a > 0 && b > 0 ? std::atan2(static_cast<double>(dy) * a, static_cast<double>(dx) * b)
                              : std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    return turn_fraction(t / (2 * M_PI));
  };
  auto in_arc = [&](i64 dx, i64 dy) {
    if (whole || (dx == 0 && dy == 0)) return true;
    const double f = direction(dx, dy);
    return fs <= fe ? (f >= fs && f <= fe) : (f >= fs || f <= fe);
  };
  const uint8_t outline = colour_or(s, colour);

  if (filled) {
    const uint8_t inside = fill_colour < 0 ? outline : colour_or(s, fill_colour);
    // The widest outline pixel of each row bounds the fill, so fill and outline meet exactly.
    std::vector<i64> half(static_cast<size_t>(2 * b + 1), -1);
    ellipse_outline(a, b, [&](i64 x, i64 y) {
      i64& h = half[static_cast<size_t>(y + b)];
      h = std::max(h, std::abs(x));
    });
    PaintedRuns painted(s);
    for (i64 dy = -b; dy <= b; ++dy) {
      const i64 y = cy + dy;
      if (y < 0 || y >= s.canvas.height) continue;
      const i64 h = half[static_cast<size_t>(dy + b)];
      const i64 x0 = std::max<i64>(-h, -cx), x1 = std::min<i64>(h, s.canvas.width - 1 - cx);
      for (i64 dx = x0; dx <= x1; ++dx)
        if (in_arc(dx, dy)) fill_pixel(s, cx + dx, y, inside);
      if (whole) painted.add(y, cx + x0, cx + x1);  // a sector's rows are cut by its arc
    }
    painted.hand_to(s);
  }
  ellipse_outline(a, b, [&](i64 x, i64 y) {
    if (in_arc(x, y)) plot(s, cx + x, cy + y, outline);
  });
  if (filled && !whole) {
    for (double f : {fs, fe}) {
      const i64 ex = cx + std::lround(rx * std::cos(2 * M_PI * f));
      const i64 ey = cy + std::lround(ry * std::sin(2 * M_PI * f));
      raster_line(s, cx, cy, ex, ey, outline, false);
    }
  }
  s.canvas.touch();
}

void draw_polygon(Surface& s, Point start, const std::vector<Point>& points, int colour,
                  bool filled, int fill_colour) {
  std::vector<double> xs, ys;
  double x, y;
  resolve(start, s.pen_x, s.pen_y, x, y);
  xs.push_back(x);
  ys.push_back(y);
  for (const Point& p : points) {
    resolve(p, x, y, x, y);
    xs.push_back(x);
    ys.push_back(y);
  }
  s.pen_x = x;
  s.pen_y = y;
  const size_t n = xs.size();
  std::vector<i64> px(n), py(n);
  for (size_t i = 0; i < n; ++i) {
    px[i] = to_px(xs[i]);
    py[i] = to_px(ys[i]);
  }
  const uint8_t outline = colour_or(s, colour);
  PaintedRuns painted(s);
  if (filled && n >= 3) {
    // Filled without a fill colour: the surface's drawing colour, not the outline colour.
    const uint8_t inside = colour_or(s, fill_colour < 0 ? s.drawing_colour : fill_colour);
    const i64 top = std::max<i64>(*std::min_element(py.begin(), py.end()), 0);
    const i64 bottom = std::min<i64>(*std::max_element(py.begin(), py.end()), s.canvas.height - 1);
    std::vector<double> cross;
    for (i64 row = top; row <= bottom; ++row) {
      cross.clear();
      for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const i64 ya = py[i], yb = py[j];
        if ((ya <= row && row < yb) || (yb <= row && row < ya)) {
          cross.push_back(static_cast<double>(px[i]) + static_cast<double>(row - ya) *
                                                           static_cast<double>(px[j] - px[i]) /
                                                           static_cast<double>(yb - ya));
        }
      }
      std::sort(cross.begin(), cross.end());
      for (size_t k = 0; k + 1 < cross.size(); k += 2) {
        const i64 x0 = static_cast<i64>(std::ceil(cross[k]));
        const i64 x1 = static_cast<i64>(std::floor(cross[k + 1]));
        fill_span(s, row, x0, x1, inside);
        painted.add(row, x0, x1);
      }
    }
  }
  // The outline closes the fill on its bottom and right edges, which the fill leaves out.
  PaintedRuns* edge = filled && n >= 3 ? &painted : nullptr;
  for (size_t i = 0; i + 1 < n; ++i)
    raster_line(s, px[i], py[i], px[i + 1], py[i + 1], outline, false, edge);
  if (filled && n >= 2) raster_line(s, px[n - 1], py[n - 1], px[0], py[0], outline, false, edge);
  painted.hand_to(s);
  if (n == 1) plot(s, px[0], py[0], outline);
  s.canvas.touch();
}

void fill_area(Surface& s, Point p, const std::vector<int>& border_colours, int fill_colour) {
  double xd, yd;
  resolve(p, s.pen_x, s.pen_y, xd, yd);
  const i64 sx = to_px(xd), sy = to_px(yd);
  Canvas& c = s.canvas;
  if (sx < 0 || sy < 0 || sx >= c.width || sy >= c.height) return;
  bool border[16] = {};
  for (int b : border_colours)
    if (b >= 0) border[b & 15] = true;
  const int w = c.width;
  auto at = [&](int x, int y) { return static_cast<size_t>(y) * w + x; };
  if (border[c.px[at(static_cast<int>(sx), static_cast<int>(sy))]]) return;
  // The region is found first and painted afterwards, so a fill colour that is not a border
  // colour, or a hatch pattern, cannot make the search run on.
  std::vector<uint8_t> seen(c.px.size(), 0);
  std::vector<std::pair<int, int>> stack{{static_cast<int>(sx), static_cast<int>(sy)}};
  std::vector<std::pair<int, int>> region;
  seen[at(static_cast<int>(sx), static_cast<int>(sy))] = 1;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    region.push_back({x, y});
    const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
    for (int k = 0; k < 4; ++k) {
      if (!c.inside(nx[k], ny[k])) continue;
      const size_t i = at(nx[k], ny[k]);
      if (seen[i] || border[c.px[i]]) continue;
      seen[i] = 1;
      stack.push_back({nx[k], ny[k]});
    }
  }
  const uint8_t fill = colour_or(s, fill_colour);
  for (auto [x, y] : region) fill_pixel(s, x, y, fill);
  PaintedRuns painted(s);
  if (s.keeps_text_grid()) {
    // The region row by row, as runs of neighbouring pixels.
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!seen[at(x, y)]) continue;
        const int x0 = x;
        while (x + 1 < w && seen[at(x + 1, y)]) ++x;
        painted.add(y, x0, x);
      }
    }
  }
  painted.hand_to(s);
  c.touch();
}

void set_pixel(Surface& s, Point p, int colour) {
  double x, y;
  resolve(p, s.pen_x, s.pen_y, x, y);
  s.pen_x = x;
  s.pen_y = y;
  const i64 ix = to_px(x), iy = to_px(y);
  if (ix >= 0 && iy >= 0 && ix < s.canvas.width && iy < s.canvas.height)
    s.canvas.put(static_cast<int>(ix), static_cast<int>(iy), colour_or(s, colour));
  s.canvas.touch();
}

void move_pen(Surface& s, Point p) {
  double x, y;
  resolve(p, s.pen_x, s.pen_y, x, y);
  s.pen_x = x;
  s.pen_y = y;
}

void set_pen_width(Surface& s, double width) {
  s.pen_width = static_cast<int>(std::clamp<i64>(to_px(width), 1, 64));
}

void set_fill_pattern(Surface& s, int pattern) { s.fill_pattern = pattern; }

int get_pixel(const Surface& s, double x, double y) {
  const i64 ix = to_px(x), iy = to_px(y);
  if (ix < 0 || iy < 0 || ix >= s.canvas.width || iy >= s.canvas.height) return 0;
  return s.canvas.get(static_cast<int>(ix), static_cast<int>(iy));
}

void draw_text(Surface& s, const std::string& text, double x, double y, int width_factor,
               int height_factor, int colour) {
  const int size = s.text_font_size();
  const int wf = std::clamp(width_factor, 1, 16), hf = std::clamp(height_factor, 1, 16);
  const uint8_t c = colour_or(s, colour);
  i64 px = to_px(x);
  const i64 py = to_px(y);
  const i64 limit = static_cast<i64>(s.canvas.width) + 1;
  for (size_t i = 0; i < text.size();) {
    const Cp932Char ch = next_cp932_char(text, i);
    const i64 step = static_cast<i64>(ch.cells) * font_cell_width(size) * wf;
    if (px + step > 0 && px < limit && py + font_cell_height(size) * hf > 0 && py < s.canvas.height)
      draw_glyph(s.canvas, ch, static_cast<int>(px), static_cast<int>(py), size, wf, hf, c);
    px += step;
    i += ch.bytes;
  }
  s.canvas.touch();
}

}  // namespace pk
