// Figures on small surfaces, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/bitmap.h"
#include "platform/painter.h"
#include "tests/platform/gfx_art.h"

namespace pk {
namespace {

Bitmap black(int w, int h) {
  Bitmap b;
  new_bitmap(b);
  b.canvas = Canvas(w, h, 0);
  return b;
}

TEST(Painter, BoxCornersAreInclusiveAndTheSecondCornerBecomesTheCurrentPoint) {
  Bitmap b = black(8, 6);
  draw_box(b, at(1, 1), step(3, 2), 5);
  EXPECT_EQ(b.pen_x, 4);
  EXPECT_EQ(b.pen_y, 3);
  // A line from the current point; then a box whose first corner is a step from the line's end.
  draw_line(b, here(), step(2, 0), 3);
  fill_box(b, step(-6, 1), step(1, 1), 9);
  EXPECT_EQ(art(b.canvas),
            "00000000\n"
            "05555000\n"
            "05005000\n"
            "05553330\n"
            "99000000\n"
            "99000000\n");
}

TEST(Painter, FillBoxColoursAndNegativeOffsets) {
  Bitmap b = black(6, 6);
  fill_box(b, at(4, 4), step(-3, -3), 5, 2);  // grows up and left; outline 5, inside 2
  EXPECT_EQ(art(b.canvas),
            "000000\n"
            "055550\n"
            "052250\n"
            "052250\n"
            "055550\n"
            "000000\n");
  fill_box(b, at(0, 0), at(1, 1), 7);  // one colour: outline and inside alike
  EXPECT_EQ(art(b.canvas, 0, 0, 3, 3), "770\n775\n052\n");
}

TEST(Painter, BoxOfWidthZeroIsAVerticalLineAndDotsAreOnePixel) {
  Bitmap b = black(9, 4);
  draw_box(b, at(0, 0), step(0, 3), 4);
  draw_line(b, at(2, 0), at(8, 0), 5, kStyleDotted);
  draw_box(b, at(2, 1), at(8, 3), 6, kStyleDotted);
  EXPECT_EQ(art(b.canvas),
            "405050505\n"
            "406060606\n"
            "400000000\n"
            "406060606\n");
}

TEST(Painter, PenWidthThickensLinesAndOutlines) {
  Bitmap b = black(9, 7);
  set_pen_width(b, 3);
  draw_line(b, at(2, 3), at(6, 3), 5);
  EXPECT_EQ(art(b.canvas),
            "000000000\n"
            "000000000\n"
            "055555550\n"
            "055555550\n"
            "055555550\n"
            "000000000\n"
            "000000000\n");
  set_pen_width(b, 0);  // below 1 is 1
  EXPECT_EQ(b.pen_width, 1);
}

TEST(Painter, CoordinatesRoundHalvesAwayFromZero) {
  Bitmap b = black(4, 4);
  set_pixel(b, at(1.5, 0.5), 3);    // (2, 1)
  set_pixel(b, at(0.49, 2.5), 4);   // (0, 3)
  set_pixel(b, step(-0.5, -3), 5);  // from (0.49, 2.5) to (-0.01, -0.5): (0, -1), off the canvas
  EXPECT_EQ(art(b.canvas), "0000\n0030\n0000\n4000\n");
}

TEST(Painter, CircleAndArcEndPoints) {
  Bitmap b = black(21, 21);
  draw_circle(b, at(10, 10), 6, 5);
  for (auto [x, y] : {std::pair{16, 10}, {4, 10}, {10, 4}, {10, 16}})
    EXPECT_EQ(get_pixel(b, x, y), 5);
  EXPECT_EQ(get_pixel(b, 10, 10), 0);

  // 0 to 0.25: a quarter from 3 o'clock clockwise on screen, i.e. down to 6 o'clock.
  Bitmap q = black(21, 21);
  draw_circle(q, at(10, 10), 6, 5, 1, 0, 0.25);
  EXPECT_EQ(get_pixel(q, 16, 10), 5);
  EXPECT_EQ(get_pixel(q, 10, 16), 5);
  EXPECT_EQ(get_pixel(q, 4, 10), 0);
  EXPECT_EQ(get_pixel(q, 10, 4), 0);
  int lower_right = 0, others = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      if (get_pixel(q, x, y) == 5) ++(x >= 10 && y >= 10 ? lower_right : others);
  EXPECT_GT(lower_right, 6);
  EXPECT_EQ(others, 0);

  // Start above end runs through 3 o'clock: 0.75 (up) to 0.25 (down) is the right half.
  Bitmap h = black(21, 21);
  draw_circle(h, at(10, 10), 6, 5, 1, 0.75, 0.25);
  EXPECT_EQ(get_pixel(h, 10, 4), 5);
  EXPECT_EQ(get_pixel(h, 16, 10), 5);
  EXPECT_EQ(get_pixel(h, 10, 16), 5);
  EXPECT_EQ(get_pixel(h, 4, 10), 0);
  EXPECT_EQ(h.pen_x, 10);  // the centre becomes the current point
  EXPECT_EQ(h.pen_y, 10);
}

TEST(Painter, AspectScalesTheVerticalRadius) {
  Bitmap b = black(21, 21);
  draw_circle(b, at(10, 10), 8, 5, 0.5);
  EXPECT_EQ(get_pixel(b, 18, 10), 5);
  EXPECT_EQ(get_pixel(b, 2, 10), 5);
  EXPECT_EQ(get_pixel(b, 10, 14), 5);
  EXPECT_EQ(get_pixel(b, 10, 6), 5);
  EXPECT_EQ(get_pixel(b, 10, 2), 0);
}

TEST(Painter, FilledCircleAndSector) {
  Bitmap b = black(21, 21);
  draw_circle(b, at(10, 10), 6, 5, 1, 0, 0, true, 2);
  EXPECT_EQ(get_pixel(b, 10, 10), 2);
  EXPECT_EQ(get_pixel(b, 13, 7), 2);
  EXPECT_EQ(get_pixel(b, 16, 10), 5);
  EXPECT_EQ(get_pixel(b, 17, 10), 0);
  int inside = 0;
  for (uint8_t p : b.canvas.px) inside += p == 2;
  EXPECT_NEAR(inside, M_PI * 5.5 * 5.5, 15);

  // The lower-right quarter, bounded by its two radii in the outline colour.
  Bitmap s = black(21, 21);
  draw_circle(s, at(10, 10), 6, 5, 1, 0, 0.25, true, 2);
  EXPECT_EQ(get_pixel(s, 12, 12), 2);
  EXPECT_EQ(get_pixel(s, 13, 10), 5);  // radius to 3 o'clock
  EXPECT_EQ(get_pixel(s, 10, 13), 5);  // radius to 6 o'clock
  EXPECT_EQ(get_pixel(s, 8, 8), 0);
  EXPECT_EQ(get_pixel(s, 8, 12), 0);
  EXPECT_EQ(get_pixel(s, 12, 8), 0);

  // A start equal to the end, other than 0, is the whole figure too.
  Bitmap w = black(21, 21);
  draw_circle(w, at(10, 10), 6, 5, 1, 0.3, 0.3, true, 2);
  EXPECT_EQ(get_pixel(w, 8, 8), 2);
  EXPECT_EQ(get_pixel(w, 12, 12), 2);
  EXPECT_EQ(get_pixel(w, 4, 10), 5);

  // Without a fill colour the sector is filled with the outline colour.
  Bitmap t = black(21, 21);
  draw_circle(t, at(10, 10), 6, 3, 1, 0.5, 0.75, true);
  EXPECT_EQ(get_pixel(t, 8, 8), 3);
}

TEST(Painter, CircleArgumentsOutsideTheRangeStillDraw) {
  Bitmap b = black(21, 21);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  draw_circle(b, at(10, 10), 6, 5, 1, 1.25, -0.5);  // taken as 0.25 and 0.5
  EXPECT_EQ(get_pixel(b, 10, 16), 5);
  EXPECT_EQ(get_pixel(b, 16, 10), 0);
  draw_circle(b, at(10, 10), nan, 5, nan, nan, std::numeric_limits<double>::infinity(), true);
  draw_circle(b, at(1e12, -1e12), 1e12, 5);
  draw_circle(b, at(10, 10), 0, 7);
  EXPECT_EQ(get_pixel(b, 10, 10), 7);
}

TEST(Painter, PolygonOpenOrFilled) {
  Bitmap b = black(8, 8);
  draw_polygon(b, at(1, 1), {step(5, 0), step(0, 5)}, 5);  // open: no segment back to the start
  EXPECT_EQ(get_pixel(b, 6, 6), 5);
  EXPECT_EQ(get_pixel(b, 3, 3), 0);
  EXPECT_EQ(b.pen_x, 6);
  EXPECT_EQ(b.pen_y, 6);
  // Without a start point it goes on from the last point; points may also be absolute.
  draw_polygon(b, here(), {at(1, 6)}, 4);
  EXPECT_EQ(get_pixel(b, 3, 6), 4);

  Bitmap f = black(8, 8);
  draw_polygon(f, at(1, 1), {step(6, 0), step(0, 6)}, 5, true, 2);
  EXPECT_EQ(art(f.canvas),
            "00000000\n"
            "05555555\n"
            "00522225\n"
            "00052225\n"
            "00005225\n"
            "00000525\n"
            "00000055\n"
            "00000005\n");

  // Filled without a fill colour: the surface's drawing colour, not the outline colour.
  Bitmap d = black(8, 8);
  d.drawing_colour = 9;
  draw_polygon(d, at(1, 1), {step(6, 0), step(0, 6)}, 5, true);
  EXPECT_EQ(get_pixel(d, 5, 3), 9);
  EXPECT_EQ(get_pixel(d, 4, 4), 5);
}

TEST(Painter, FillAreaStopsAtBorderColoursAndNotThroughADiagonalGap) {
  Bitmap b = black(7, 6);
  // A ring of 5 whose corner is open only diagonally, and a wall of 3 inside it.
  draw_line(b, at(1, 0), at(5, 0), 5);
  draw_line(b, at(6, 1), at(6, 4), 5);
  draw_line(b, at(5, 5), at(1, 5), 5);
  draw_line(b, at(0, 4), at(0, 1), 5);
  draw_line(b, at(3, 1), at(3, 4), 3);
  fill_area(b, at(1, 2), {5, 3}, 2);
  EXPECT_EQ(art(b.canvas),
            "0555550\n"
            "5223005\n"
            "5223005\n"
            "5223005\n"
            "5223005\n"
            "0555550\n");
  // One border colour only: the fill runs past the 3s.
  fill_area(b, at(4, 2), {5}, 9);
  EXPECT_EQ(art(b.canvas, 0, 1, 7, 1), "5999995\n");
  // Starting on a border colour fills nothing; a start off the canvas is no error.
  fill_area(b, at(3, 0), {5}, 1);
  fill_area(b, at(-1, 300), {5}, 1);
  EXPECT_EQ(get_pixel(b, 3, 0), 5);
}

TEST(Painter, HatchPatternsFillOnlyTheirLines) {
  Bitmap b = black(10, 10);
  set_fill_pattern(b, 4);  // lines running down from left to right
  fill_box(b, at(0, 0), at(9, 9), 0, 6);
  EXPECT_EQ(get_pixel(b, 1, 1), 6);
  EXPECT_EQ(get_pixel(b, 3, 3), 6);
  EXPECT_EQ(get_pixel(b, 4, 3), 0);
  EXPECT_EQ(get_pixel(b, 9, 1), 0);  // the outline, in colour 0
  set_fill_pattern(b, 6);            // cross-hatch
  b.canvas = Canvas(10, 10, 0);
  draw_circle(b, at(5, 5), 4, 0, 1, 0, 0, true, 7);
  EXPECT_EQ(get_pixel(b, 8, 5), 7);  // on the vertical line x = 8
  EXPECT_EQ(get_pixel(b, 5, 8), 7);  // on the horizontal line y = 8
  EXPECT_EQ(get_pixel(b, 5, 5), 0);
  EXPECT_EQ(get_pixel(b, 7, 6), 0);
}

TEST(Painter, EverythingOffTheCanvasIsClipped) {
  Bitmap b = black(5, 5);
  draw_polygon(b, at(-50, -50), {step(1e5, 0), step(0, 1e5)}, 7, true, 8);
  fill_box(b, at(-100, 2), at(1e6, 2), 4);
  draw_line(b, at(-1e7, 4), at(1e7, 4), 5);
  set_pixel(b, at(std::numeric_limits<double>::quiet_NaN(), 1e300), 9);
  EXPECT_EQ(art(b.canvas, 0, 2, 5, 3), "44444\n00078\n55555\n");
  Bitmap d = black(1, 5);
  draw_line(d, at(0, -17000), step(0, 40000), 6, kStyleDotted);
  EXPECT_EQ(get_pixel(d, 0, 1) + get_pixel(d, 0, 2), 6);  // still one dot in two
}

TEST(Painter, EveryChangeBumpsTheGeneration) {
  Bitmap b = black(10, 20);
  uint64_t g = b.canvas.generation;
  draw_line(b, at(0, 0), at(1, 1));
  EXPECT_GT(b.canvas.generation, g);
  g = b.canvas.generation;
  fill_area(b, at(4, 0), {15}, 3);
  EXPECT_GT(b.canvas.generation, g);
  g = b.canvas.generation;
  draw_text(b, "A", 0, 0);
  EXPECT_GT(b.canvas.generation, g);
  int drawn = 0;  // in the drawing colour
  for (uint8_t p : b.canvas.px) drawn += p == 15;
  EXPECT_GT(drawn, 10);
}

}  // namespace
}  // namespace pk
