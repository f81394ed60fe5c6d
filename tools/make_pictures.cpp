// Draws the program's own pictures in the 16 graphics colours and writes them under the folder
// given (the project's resources/ folder when run by hand):
//   zu/zu.p16         "ZU", the picture sheet of 24 tiles the drills copy pieces from
//   car/car.p16       "CAR", the five vehicles the table and graph drill counts
//   typing/key.p16    "KEY", the key cap the typing units build their keyboards from
//   icon/pk32.p16     "PK32", the program icon as a built-in picture (black around it)
//   icon/pk32_32.png  the icon for the window and the desktop entry, 32 x 32, transparent around
//   icon/pk32_64.png  the same drawn at 64 x 64
// The .p16 files are built into the program (platform/resources.h); the build runs this program
// again into its own folder and a test checks that the committed files are what it draws.
//
// The sheet is 480 x 80: two rows of twelve 40 x 40 tiles on black. The drills copy pieces of
// 34 x 34 from 2 or 3 pixels right of a tile's corner and 3 below it (the chestnut 36 x 36 from
// (42, 2), the car 34 x 32 from (42, 43), the bean 30 x 28 from (3, 43)), so every picture is kept
// inside the 32 x 32 square that all these pieces share: x 3 to 34, y 3 to 34 of its tile.
//
// The vehicles are 80 x 200: a passenger car, a bus, a truck, an ambulance and a motorbike, each
// 80 x 40 on a grey ground with a dark rim, copied whole.
//
// Usage: make_pictures FOLDER
#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/generator_files.h"

namespace pk {
namespace {

enum Colour : int {
  kBlack,
  kGrey,
  kNavy,
  kBlue,
  kMaroon,
  kRed,
  kPurple,
  kMagenta,
  kGreen,
  kLime,
  kTeal,
  kCyan,
  kOlive,
  kYellow,
  kSilver,
  kWhite,
  kNone = -1,  // nothing drawn: black on the sheet, transparent in the icon PNG
};

struct Grid {
  int width, height;
  std::vector<int> px;
  Grid(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h, kNone) {}
};

using Shape = std::function<bool(double, double)>;

// Draws shapes given in a rectangle of local units (32 x 32 unless said) onto a part of a grid:
// local (u, v) is grid pixel (ox + u * scale, oy + v * scale). A pixel belongs to a shape when its
// centre does. Nothing is drawn outside the rectangle.
class Pen {
 public:
  Pen(Grid& g, int ox, int oy, int scale, int width = 32, int height = 32)
      : g_(g), ox_(ox), oy_(oy), scale_(scale), width_(width), height_(height) {}

  void fill(const Shape& s, int colour) { fill(s, colour, colour); }
  // Two colours in a checkerboard: the 16 colours have no orange or brown of their own.
  void fill(const Shape& s, int even, int odd) {
    for (int y = oy_; y < oy_ + height_ * scale_; ++y) {
      for (int x = ox_; x < ox_ + width_ * scale_; ++x) {
        if (x < 0 || y < 0 || x >= g_.width || y >= g_.height) continue;
        const double u = (x + 0.5 - ox_) / scale_, v = (y + 0.5 - oy_) / scale_;
        if (s(u, v)) g_.px[static_cast<size_t>(y) * g_.width + x] = (x + y) % 2 ? odd : even;
      }
    }
  }

 private:
  Grid& g_;
  int ox_, oy_, scale_, width_, height_;
};

Shape ellipse(double cx, double cy, double rx, double ry) {
  return [=](double u, double v) {
    const double a = (u - cx) / rx, b = (v - cy) / ry;
    return a * a + b * b <= 1.0;
  };
}
Shape circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
// An ellipse turned clockwise by angle (radians) about its centre.
Shape ellipse(double cx, double cy, double rx, double ry, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return [=](double u, double v) {
    const double a = ((u - cx) * c + (v - cy) * s) / rx, b = (-(u - cx) * s + (v - cy) * c) / ry;
    return a * a + b * b <= 1.0;
  };
}
Shape box(double x0, double y0, double x1, double y1) {
  return [=](double u, double v) { return u >= x0 && u < x1 && v >= y0 && v < y1; };
}
// A stroke of the given width along the segment, with round ends.
Shape line(double x0, double y0, double x1, double y1, double width) {
  return [=](double u, double v) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((u - x0) * dx + (v - y0) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = u - (x0 + t * dx), ey = v - (y0 + t * dy);
    return ex * ex + ey * ey <= width * width / 4;
  };
}
// Even-odd rule over the corner points.
Shape polygon(std::vector<std::pair<double, double>> pts) {
  return [pts = std::move(pts)](double u, double v) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}
// The band of an ellipse's outline, width wide, as far as it lies inside another shape.
Shape arc(double cx, double cy, double r, double width, const Shape& within) {
  return [=](double u, double v) {
    const double d = std::hypot(u - cx, v - cy);
    return std::fabs(d - r) <= width / 2 && within(u, v);
  };
}
Shape both(const Shape& a, const Shape& b) {
  return [=](double u, double v) { return a(u, v) && b(u, v); };
}
Shape minus(const Shape& a, const Shape& b) {
  return [=](double u, double v) { return a(u, v) && !b(u, v); };
}
Shape star(double cx, double cy, double outer, double inner) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5, r = i % 2 ? inner : outer;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(pts);
}

// ---- the tiles; each draws in its own 32 x 32 square ----

void bean(Pen& p, double cx, double cy, double rx, double ry) {
  // An oval with a shallow dent on top, the way a kidney bean lies.
  p.fill(ellipse(cx, cy, rx, ry), kMaroon);
  p.fill(ellipse(cx, cy - ry * 1.15, rx * 0.4, ry * 0.45), kNone);
  p.fill(ellipse(cx - rx * 0.5, cy - ry * 0.2, rx * 0.18, ry * 0.25), kWhite);
}

void chestnut(Pen& p) {
  const Shape body = [](double u, double v) {
    return ellipse(16, 20, 13, 10)(u, v) || polygon({{16, 3}, {4, 17}, {28, 17}})(u, v);
  };
  p.fill(body, kMaroon);
  p.fill(both(body, box(0, 25, 32, 32)), kOlive);  // the rough base
  p.fill(both(body, box(0, 25, 32, 26)), kYellow);
  p.fill(ellipse(11, 14, 2.2, 3.5), kWhite);
}

void apple(Pen& p) {
  p.fill(circle(10.5, 19, 9.5), kRed);
  p.fill(circle(21.5, 19, 9.5), kRed);
  p.fill(ellipse(16, 23, 11, 8), kRed);
  p.fill(line(16, 11, 17.5, 3, 2.2), kMaroon);
  p.fill(ellipse(22.5, 6, 5, 2.5), kGreen);
  p.fill(ellipse(10, 15, 2.2, 3.5), kWhite);
}

void mandarin(Pen& p) {
  p.fill(ellipse(16, 19, 14, 11.5), kRed, kYellow);  // orange
  p.fill(star(16, 9, 5, 2), kGreen);
  p.fill(ellipse(10, 15, 2, 2.5), kYellow);
}

void banana(Pen& p) {
  // A thick crescent with its tips up, the stalk at the left tip.
  const Shape crescent =
      both(minus(ellipse(16, 4, 15, 24), ellipse(16, -1, 14.5, 20)), box(0, 6, 32, 32));
  p.fill(crescent, kYellow);
  p.fill(both(minus(ellipse(16, 4, 15, 24), ellipse(16, 2, 14, 23.5)), box(4, 6, 28, 32)),
         kOlive);  // the shaded underside
  p.fill(both(crescent, box(0, 6, 3.5, 12)), kOlive);
  p.fill(both(crescent, box(28.5, 6, 32, 10)), kMaroon);
}

void watermelon(Pen& p) {
  const Shape lower = box(0, 9, 32, 32);
  p.fill(both(circle(16, 9, 16), lower), kGreen);
  p.fill(both(circle(16, 9, 14), lower), kLime);
  p.fill(both(circle(16, 9, 12.5), lower), kRed);
  for (auto [x, y] :
       {std::pair{9.0, 13.0}, {16.0, 15.0}, {23.0, 13.0}, {12.5, 18.0}, {19.5, 18.0}}) {
    p.fill(ellipse(x, y, 1.1, 1.6), kBlack);
  }
}

// A morning-glory flower seen half from the side: the round face with its white star on top
// of the funnel of its tube (some drills call it a cone with a star).
void morning_glory(Pen& p, int face, int tube) {
  p.fill(polygon({{8, 14}, {24, 14}, {17.5, 28}, {14.5, 28}}), tube);
  for (int i = 0; i < 5; ++i) {  // five lobes round the rim
    const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
    p.fill(circle(16 + 8 * std::cos(a), 11 + 7 * std::sin(a), 6.5), face);
  }
  p.fill(ellipse(16, 11, 10, 9), face);
  p.fill(star(16, 11, 9, 3), kWhite);
  p.fill(circle(16, 11, 2), kYellow);
  p.fill(polygon({{11, 31}, {21, 31}, {16, 26}}), kGreen);
}

void grapes(Pen& p) {
  p.fill(line(16, 1, 16, 7, 2), kOlive);
  p.fill(ellipse(22, 4, 5, 2.5), kGreen);
  const double r = 3.6;
  int row = 0;
  for (int n : {4, 3, 2, 1}) {
    for (int i = 0; i < n; ++i) {
      const double x = 16 + (i - (n - 1) / 2.0) * 2 * r, y = 10 + row * 2 * r * 0.9;
      p.fill(circle(x, y, r), kBlack);  // a rim, so the berries stand apart
      p.fill(circle(x, y, r - 0.7), kPurple);
      p.fill(circle(x - 1.2, y - 1.2, 0.9), kMagenta);
    }
    ++row;
  }
}

void mouse_face(Pen& p) {
  p.fill(circle(7, 9, 6.5), kSilver);
  p.fill(circle(25, 9, 6.5), kSilver);
  p.fill(circle(7, 9, 3.5), kMagenta);
  p.fill(circle(25, 9, 3.5), kMagenta);
  p.fill(ellipse(16, 19, 12, 11), kSilver);
  p.fill(ellipse(16, 23, 8, 6), kWhite);  // the muzzle
  p.fill(ellipse(11.5, 16, 1.6, 2.3), kNavy);
  p.fill(ellipse(20.5, 16, 1.6, 2.3), kNavy);
  p.fill(circle(16, 21, 1.8), kRed);
  p.fill(arc(16, 22, 4.5, 1.2, box(0, 24, 32, 32)), kNavy);  // the smile
  for (double y : {21.0, 24.0}) {
    p.fill(line(2, y - 1, 9, y, 0.9), kGrey);
    p.fill(line(23, y, 30, y - 1, 0.9), kGrey);
  }
}

void baseball(Pen& p) {
  const Shape ball = circle(16, 16, 14);
  p.fill(ball, kWhite);
  p.fill(arc(-4, 16, 15, 1.4, ball), kRed);
  p.fill(arc(36, 16, 15, 1.4, ball), kRed);
  for (double y : {8.0, 12.0, 16.0, 20.0, 24.0}) {  // stitches across both seams
    const double dx = 15 - std::sqrt(225 - (y - 16) * (y - 16));
    p.fill(line(11 - dx - 1.5, y - 1, 11 - dx + 1.5, y + 1, 0.9), kRed);
    p.fill(line(21 + dx - 1.5, y + 1, 21 + dx + 1.5, y - 1, 0.9), kRed);
  }
}

void balloon(Pen& p, int colour, int knot) {
  p.fill(line(16, 24, 14, 28, 1), kSilver);
  p.fill(line(14, 28, 17, 32, 1), kSilver);
  p.fill(ellipse(16, 12.5, 10.5, 12), colour);
  p.fill(polygon({{13.5, 26}, {18.5, 26}, {16, 23}}), knot);
  p.fill(ellipse(11.5, 7.5, 2, 3.5), kWhite);
}

void umbrella(Pen& p, int colour, int ribs) {
  p.fill(line(16, 14, 16, 27, 2), kSilver);
  p.fill(arc(13, 27, 3, 2, box(0, 27, 32, 32)), kOlive);  // the hooked handle
  p.fill(line(16, 0.5, 16, 4, 2), kSilver);
  Shape canopy = both(ellipse(16, 16, 15.5, 13), box(0, 0, 32, 16));
  for (double x : {3.9, 12.0, 20.0, 28.1}) canopy = minus(canopy, ellipse(x, 16, 4, 2.5));
  p.fill(canopy, colour);
  for (double x : {8.0, 16.0, 24.0}) p.fill(both(line(16, 3, x, 15, 1), canopy), ribs);
}

void car(Pen& p) {
  p.fill(polygon({{7, 14}, {10, 6}, {21, 6}, {26, 14}}), kRed);
  p.fill(box(1, 14, 31, 25), kRed);
  p.fill(ellipse(30, 19, 1.5, 5), kRed);  // the rounded nose
  p.fill(polygon({{9, 13}, {11, 8}, {15, 8}, {15, 13}}), kCyan);
  p.fill(polygon({{17, 13}, {17, 8}, {20.5, 8}, {24, 13}}), kCyan);
  p.fill(box(29, 16, 31.5, 19), kYellow);  // the headlight, at the front: it faces right
  p.fill(box(1, 16, 2.5, 19), kMaroon);
  p.fill(box(1, 22, 31, 24), kSilver);
  for (double x : {8.5, 23.5}) {
    p.fill(circle(x, 25, 5), kBlack);
    p.fill(circle(x, 25, 4.2), kGrey);
    p.fill(circle(x, 25, 1.8), kSilver);
  }
}

void strawberry(Pen& p) {
  const Shape berry = [](double u, double v) {
    return circle(10, 13, 8)(u, v) || circle(22, 13, 8)(u, v) ||
           polygon({{3, 15}, {29, 15}, {17, 31}, {15, 31}})(u, v);
  };
  p.fill(berry, kRed);
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 4 - row / 2; ++i) {
      const double x = 8 + i * 5.5 + (row % 2) * 2.75 + row * 0.8, y = 12 + row * 4.5;
      p.fill(both(ellipse(x, y, 0.8, 1.1), berry), kYellow);
    }
  }
  p.fill(star(16, 5, 7, 2.5), kLime);
  p.fill(line(16, 0, 16, 4, 1.6), kGreen);
}

void radish(Pen& p) {
  p.fill(ellipse(10, 6, 2.8, 6.5, -0.6), kGreen);
  p.fill(ellipse(22, 6, 2.8, 6.5, 0.6), kGreen);
  p.fill(ellipse(16, 5, 2.5, 6), kLime);
  p.fill(polygon({{13, 25}, {19, 25}, {16.5, 32}, {15.5, 32}}), kWhite);  // the root tip
  p.fill(circle(16, 19, 9.5), kRed);
  p.fill(ellipse(12, 16, 2, 3), kWhite);
}

// A key cap with a sign drawn on it in navy.
void key(Pen& p, const Shape& sign) {
  p.fill(box(1, 1, 31, 31), kGrey);
  p.fill(box(1, 1, 29, 29), kWhite);
  p.fill(box(3, 3, 29, 29), kSilver);
  p.fill(sign, kNavy);
}

Shape arrow(double angle) {  // pointing up when angle is 0, turned clockwise
  const std::vector<std::pair<double, double>> up = {{16, 6},    {25, 15},   {19.5, 15}, {19.5, 25},
                                                     {12.5, 25}, {12.5, 15}, {7, 15}};
  std::vector<std::pair<double, double>> pts;
  for (auto [x, y] : up) {
    const double dx = x - 16, dy = y - 16;
    pts.push_back({16 + dx * std::cos(angle) - dy * std::sin(angle),
                   16 + dx * std::sin(angle) + dy * std::cos(angle)});
  }
  return polygon(pts);
}

Shape enter_sign() {
  return [](double u, double v) {
    return box(21, 7, 24.5, 21)(u, v) || box(11, 17.5, 24.5, 21)(u, v) ||
           polygon({{5, 19.25}, {12, 13}, {12, 25.5}})(u, v);
  };
}

void draw_sheet(Grid& g) {
  const std::vector<std::function<void(Pen&)>> top = {
      [](Pen& p) { bean(p, 16, 17, 13, 9); },
      chestnut,
      apple,
      mandarin,
      banana,
      watermelon,
      [](Pen& p) { morning_glory(p, kBlue, kNavy); },
      grapes,
      mouse_face,
      baseball,
      [](Pen& p) { balloon(p, kBlue, kNavy); },
      [](Pen& p) { umbrella(p, kBlue, kNavy); },
  };
  const std::vector<std::function<void(Pen&)>> bottom = {
      // Copied as a 30 x 28 piece from (3, 43): the small bean stays inside it.
      [](Pen& p) { bean(p, 14.5, 13.5, 10, 7); },
      car,
      strawberry,
      radish,
      [](Pen& p) { key(p, arrow(0)); },
      [](Pen& p) { key(p, arrow(std::numbers::pi)); },
      [](Pen& p) { morning_glory(p, kRed, kMaroon); },
      [](Pen& p) { key(p, arrow(-std::numbers::pi / 2)); },
      [](Pen& p) { key(p, arrow(std::numbers::pi / 2)); },
      [](Pen& p) { key(p, enter_sign()); },
      [](Pen& p) { balloon(p, kRed, kMaroon); },
      [](Pen& p) { umbrella(p, kRed, kMaroon); },
  };
  for (int c = 0; c < 12; ++c) {
    Pen t(g, 40 * c + 3, 3, 1), b(g, 40 * c + 3, 43, 1);
    top[c](t);
    bottom[c](b);
  }
}

// ---- the vehicles; each draws in its own 80 x 40 rectangle, facing right ----

// A wheel: black tyre, grey rim, silver hub.
void wheel(Pen& p, double cx, double cy, double r) {
  p.fill(circle(cx, cy, r), kBlack);
  p.fill(circle(cx, cy, r * 0.62), kGrey);
  p.fill(circle(cx, cy, r * 0.28), kSilver);
}

// The grey ground under every vehicle, with a dark rim and a road line.
void ground(Pen& p) {
  p.fill(box(0, 0, 80, 40), kGrey);
  p.fill(box(2, 2, 78, 38), kSilver);
  p.fill(box(2, 35, 78, 36), kGrey);
}

// A pink passenger car (a checkerboard of red and white).
void passenger_car(Pen& p) {
  ground(p);
  const Shape body = [](double u, double v) {
    return box(9, 18, 71, 30)(u, v) || ellipse(70, 24, 4, 6)(u, v) ||
           polygon({{21, 18.5}, {29, 8}, {50, 8}, {60, 18.5}})(u, v);
  };
  p.fill(body, kBlack);  // the outline, one pixel round
  p.fill(both(body,
              [&](double u, double v) {
                return body(u - 1, v) && body(u + 1, v) && body(u, v - 1) && body(u, v + 1);
              }),
         kRed, kWhite);
  p.fill(polygon({{25, 17}, {30.5, 10}, {39, 10}, {39, 17}}), kCyan);
  p.fill(polygon({{42, 17}, {42, 10}, {49, 10}, {56, 17}}), kCyan);
  p.fill(box(40.5, 19, 41.5, 28), kMaroon);  // the door's edge
  p.fill(box(70, 20, 73.5, 23), kYellow);    // headlight
  p.fill(box(8, 20, 10.5, 23), kRed);        // tail light
  p.fill(box(8, 27.5, 73, 29.5), kGrey);     // bumper line
  wheel(p, 23, 30, 5.5);
  wheel(p, 58, 30, 5.5);
}

// A green bus with a row of windows.
void bus(Pen& p) {
  ground(p);
  const Shape body = [](double u, double v) {
    return box(5, 9, 74, 31)(u, v) || ellipse(74, 20, 3, 11)(u, v);
  };
  p.fill(body, kBlack);
  p.fill(both(body, box(6, 10, 76, 30)), kGreen);
  for (double x = 10; x < 60; x += 10) p.fill(box(x, 12, x + 8, 19), kCyan);
  p.fill(box(62, 12, 75.5, 19), kCyan);  // the windscreen
  p.fill(box(52, 21, 58, 29.5), kCyan);  // the door
  p.fill(box(6, 22, 51, 23.5), kWhite);  // the stripe
  p.fill(box(74, 24, 76.5, 27), kYellow);
  p.fill(box(30, 6.5, 50, 9), kLime);  // the sign on the roof
  wheel(p, 18, 31, 5.5);
  wheel(p, 63, 31, 5.5);
}

// A truck: a blue cab and an orange load (a checkerboard of red and yellow).
void truck(Pen& p) {
  ground(p);
  p.fill(box(5, 7, 55, 28), kBlack);
  p.fill(box(6, 8, 54, 27), kRed, kYellow);
  for (double x = 16; x < 54; x += 10) p.fill(box(x, 8, x + 1, 27), kMaroon);  // planks
  p.fill(box(4, 27, 76, 30), kBlack);                                          // the chassis
  const Shape cab = polygon({{57, 28}, {57, 11}, {68, 11}, {76, 19}, {76, 28}});
  p.fill(cab, kNavy);
  p.fill(both(cab, box(58, 12, 75, 27.5)), kBlue);
  p.fill(polygon({{63, 13}, {67.5, 13}, {73, 19}, {63, 19}}), kCyan);
  p.fill(box(74, 22, 76.5, 25), kYellow);
  wheel(p, 15, 30, 5);
  wheel(p, 38, 30, 5);
  wheel(p, 66, 30, 5);
}

// A white ambulance with a red cross, a red stripe and the light on its roof.
void ambulance(Pen& p) {
  ground(p);
  const Shape body = [](double u, double v) {
    return box(5, 9, 60, 30)(u, v) ||
           polygon({{59, 30}, {59, 12}, {68, 12}, {76, 21}, {76, 30}})(u, v);
  };
  p.fill(body, kBlack);
  p.fill(both(body,
              [&](double u, double v) {
                return body(u - 1, v) && body(u + 1, v) && body(u, v - 1) && body(u, v + 1);
              }),
         kWhite);
  p.fill(polygon({{62, 14}, {67.5, 14}, {73, 20}, {62, 20}}), kCyan);
  p.fill(box(6, 23, 75, 25), kRed);   // the stripe
  p.fill(box(27, 11, 33, 22), kRed);  // the cross
  p.fill(box(24.5, 13.5, 35.5, 19.5), kRed);
  p.fill(box(38, 5.5, 46, 9), kRed);  // the light
  p.fill(box(41, 5.5, 43, 9), kWhite);
  p.fill(box(74, 26, 76.5, 28.5), kYellow);
  wheel(p, 18, 30, 5.5);
  wheel(p, 63, 30, 5.5);
}

// A yellow motorbike with its rider in a red helmet.
void motorbike(Pen& p) {
  ground(p);
  wheel(p, 17, 28, 7);
  wheel(p, 62, 28, 7);
  p.fill(line(17, 28, 34, 22, 3), kBlack);    // the frame to both wheels
  p.fill(line(62, 28, 56, 11, 2.5), kBlack);  // the fork
  p.fill(polygon({{24, 24}, {30, 17}, {54, 17}, {58, 23}, {48, 27}, {30, 27}}), kYellow);
  p.fill(polygon({{10, 19}, {20, 15}, {26, 18}, {22, 22}}), kYellow);  // the rear guard
  p.fill(box(28, 14, 42, 17), kBlack);                                 // the seat
  p.fill(line(52, 11, 59, 10, 2), kBlack);                             // the handlebar
  p.fill(box(58, 14, 61.5, 17), kWhite);                               // headlight
  // The rider: legs, body, arm and helmet.
  p.fill(line(38, 14, 46, 20, 3.5), kNavy);
  p.fill(line(46, 20, 46, 26, 3), kNavy);
  p.fill(line(37, 14, 41, 8.5, 5), kBlue);
  p.fill(line(41, 9.5, 54, 11, 2.5), kBlue);
  p.fill(circle(43, 6, 3.3), kRed);
  p.fill(box(44.5, 5, 46.5, 7), kCyan);  // the visor
}

void draw_vehicles(Grid& g) {
  const std::vector<std::function<void(Pen&)>> kinds = {passenger_car, bus, truck, ambulance,
                                                        motorbike};
  for (size_t k = 0; k < kinds.size(); ++k) {
    Pen p(g, 0, 40 * static_cast<int>(k), 1, 80, 40);
    kinds[k](p);
  }
}

// The icon: a red fruit with green leaves and a white tick, the mark of a right answer.
void draw_icon(Pen& p) {
  p.fill(circle(16, 18.5, 13), kRed);
  p.fill(ellipse(16, 6.5, 6, 2.5), kGreen);
  p.fill(star(16, 7, 6.5, 2.5), kLime);
  p.fill(line(16, 1.5, 17, 5, 2), kGreen);
  p.fill(ellipse(9.5, 13, 2.5, 3.5), kWhite);
  p.fill(line(9, 18.5, 14, 24, 3.6), kWhite);
  p.fill(line(14, 24, 24, 12.5, 3.6), kWhite);
}

// ---- the key cap ----

// The key cap of the typing units' keyboards, 46 x 62: a white face flecked with silver inside a
// rounded grey rim flecked with silver, a few black flecks on the top edge and at the lower
// right. The keyboards copy 44 x 64 from its top-left corner, so the cap is drawn in the left 44
// columns (the two right columns are rim colour, outside the cap's outline). Labels go on the face
// from 6 pixels right of and 5 to 9 below the corner, 32 pixels square; the one-handed keyboard's
// letter stands 18 right of and 35 below the corner; a wrong key's frame covers 7 to 35 across and
// 11 to 39 down: all of them on the face.
void draw_key_cap(Grid& g) {
  // A fixed sequence of numbers from 0 to 99 for the flecks, so the picture is the same each time.
  unsigned state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 100);
  };
  // Inside a rectangle with corners rounded to radius r (pixel centres).
  const auto rounded = [](double x, double y, double x0, double y0, double x1, double y1,
                          double r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const double cx = x < x0 + r ? x0 + r : (x > x1 - r ? x1 - r : x);
    const double cy = y < y0 + r ? y0 + r : (y > y1 - r ? y1 - r : y);
    return std::hypot(x - cx, y - cy) <= r;
  };
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const double u = x + 0.5, v = y + 0.5;
      const int fleck = next();
      int c = kGrey;
      if (rounded(u, v, 4, 3, 40, 52, 5)) {
        c = fleck < 12 ? kSilver : kWhite;
      } else if (rounded(u, v, 0, 0, 44, 62, 7)) {
        c = fleck < 18 ? kSilver : kGrey;
        const bool top_edge = y <= 1 && x >= 8 && x <= 36;
        const bool lower_right = x >= 37 && y >= 54;
        if ((top_edge || lower_right) && fleck >= 93) c = kBlack;
      }
      g.px[static_cast<size_t>(y) * g.width + x] = c;
    }
  }
}

// ---- output ----

std::string p16_text(const Grid& g, const std::string& name, const std::string& what) {
  std::string s =
      "# " + what + "\n# Drawn by tools/make_pictures; run it to draw again, do not edit.\n";
  s += name + " " + std::to_string(g.width) + " " + std::to_string(g.height) + "\n";
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const int c = g.px[static_cast<size_t>(y) * g.width + x];
      s += "0123456789abcdef"[c == kNone ? kBlack : c];
    }
    s += '\n';
  }
  return s;
}

// RGBA, transparent where nothing is drawn.
bool write_icon_png(const std::string& path, const Grid& g) {
  static const unsigned char rgb[16][3] = {
      {0, 0, 0},     {128, 128, 128}, {0, 0, 128},     {0, 0, 255},    {128, 0, 0},   {255, 0, 0},
      {128, 0, 128}, {255, 0, 255},   {0, 128, 0},     {0, 255, 0},    {0, 128, 128}, {0, 255, 255},
      {128, 128, 0}, {255, 255, 0},   {192, 192, 192}, {255, 255, 255}};
  std::vector<unsigned char> px;
  for (int c : g.px) {
    for (int k = 0; k < 3; ++k) px.push_back(c == kNone ? 0 : rgb[c][k]);
    px.push_back(c == kNone ? 0 : 255);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = g.width;
  image.height = g.height;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr) != 0;
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  pk::Grid sheet(480, 80);
  pk::draw_sheet(sheet);
  pk::Grid key_cap(46, 62);
  pk::draw_key_cap(key_cap);
  pk::Grid vehicles(80, 200);
  pk::draw_vehicles(vehicles);
  pk::Grid icon(32, 32), icon64(64, 64);
  pk::Pen p32(icon, 0, 0, 1), p64(icon64, 0, 0, 2);
  pk::draw_icon(p32);
  pk::draw_icon(p64);
  const bool ok =
      pk::make_output_folder(folder) && pk::make_output_folder(folder + "/zu") &&
      pk::make_output_folder(folder + "/icon") && pk::make_output_folder(folder + "/typing") &&
      pk::make_output_folder(folder + "/car") &&
      pk::write_whole_file(folder + "/typing/key.p16",
                           pk::p16_text(key_cap, "KEY", "The key cap of the typing keyboards.")) &&
      pk::write_whole_file(
          folder + "/zu/zu.p16",
          pk::p16_text(sheet, "ZU", "The picture sheet: two rows of twelve 40 x 40 tiles.")) &&
      pk::write_whole_file(folder + "/car/car.p16",
                           pk::p16_text(vehicles, "CAR",
                                        "The vehicles: five 80 x 40 pictures stacked from the "
                                        "top.")) &&
      pk::write_whole_file(folder + "/icon/pk32.p16",
                           pk::p16_text(icon, "PK32", "The program icon, 32 x 32, on black.")) &&
      pk::write_icon_png(folder + "/icon/pk32_32.png", icon) &&
      pk::write_icon_png(folder + "/icon/pk32_64.png", icon64);
  if (!ok) {
    std::fprintf(stderr, "make_pictures: cannot write under %s: %s\n", folder.c_str(),
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
