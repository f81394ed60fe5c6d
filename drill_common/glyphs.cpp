// Signs that are not characters of the font, drawn with lines and filled shapes at (GlyphX,
// GlyphY): the arrow and Enter keys, the litre signs, a raised 3, the letters x and y, the hands
// of the typing units; and ZU0.
#include <initializer_list>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk {

namespace {

struct Offset {
  int dx;
  int dy;
};
using Offsets = std::initializer_list<Offset>;

// Offsets from the glyph origin as absolute points: the start and the rest.
void outline(Offsets points, int colour, bool filled = false) {
  const double x = shared.GlyphX;
  const double y = shared.GlyphY;
  std::vector<Point> rest;
  for (auto it = points.begin() + 1; it != points.end(); ++it)
    rest.push_back(at(x + it->dx, y + it->dy));
  draw_polygon(at(x + points.begin()->dx, y + points.begin()->dy), rest, colour, filled, colour);
}

// The key and litre glyphs draw white where AnswerColour is 0 (and keep 15 there).
int glyph_colour() {
  if (shared.AnswerColour == 0) shared.AnswerColour = 15;
  return round_whole(shared.AnswerColour);
}

void key_cap(Offsets arrow) {
  const int colour = glyph_colour();
  draw_box(at(shared.GlyphX, shared.GlyphY), at(shared.GlyphX + 30, shared.GlyphY + 30), colour);
  outline(arrow, colour, true);
}

// Outlines drawn with pen width 2; the pen goes back to 1.
void pen2_outlines(std::initializer_list<Offsets> lines, int colour) {
  set_pen_width(2);
  for (Offsets line : lines) outline(line, colour);
  set_pen_width(1);
}

// A litre sign, after which the text goes on `advance` pixels to the right of the origin: the
// current point (also the print position) is put there on the origin's row.
void litre_sign(std::initializer_list<Offsets> lines, int advance) {
  pen2_outlines(lines, glyph_colour());
  set_pixel(at(shared.GlyphX + advance, shared.GlyphY), 0);
}

// The twelve chained pieces of a hand, each step an offset from the point before.
void hand(double x, double y, double colour, std::initializer_list<Offsets> pieces) {
  std::vector<Point> steps;
  for (Offsets piece : pieces) {
    for (Offset o : piece) steps.push_back(step(o.dx, o.dy));
  }
  set_pen_width(3);
  draw_polygon(at(x, y), steps, round_whole(colour));
  set_pen_width(1);
}

}  // namespace

void RY0() {
  key_cap({{5, 12}, {19, 12}, {19, 7}, {27, 15}, {19, 23}, {19, 18}, {5, 18}, {5, 13}});
}
void LY0() {
  key_cap({{4, 16}, {12, 8}, {12, 13}, {26, 13}, {26, 18}, {12, 18}, {12, 23}, {4, 15}});
}
void UY0() {
  key_cap({{15, 4}, {23, 12}, {18, 12}, {18, 26}, {13, 26}, {13, 12}, {8, 12}, {16, 4}});
}
void DY0() {
  key_cap({{14, 4}, {19, 4}, {19, 18}, {24, 18}, {16, 26}, {8, 18}, {13, 18}, {13, 4}});
}
void RK0() {
  key_cap({{20, 4},
           {20, 13},
           {17, 16},
           {12, 16},
           {12, 10},
           {4, 18},
           {12, 26},
           {12, 20},
           {19, 20},
           {21, 19},
           {23, 17},
           {24, 15},
           {24, 4},
           {20, 4}});
}

void LL0() {
  litre_sign({{{4, 27},
               {6, 27},
               {12, 20},
               {16, 14},
               {16, 8},
               {12, 4},
               {8, 10},
               {8, 17},
               {12, 26},
               {14, 26},
               {18, 24}}},
             20);
}

void DL0() {
  litre_sign({{{14, 4},
               {12, 8},
               {11, 24},
               {11, 16},
               {7, 16},
               {3, 18},
               {3, 24},
               {5, 26},
               {9, 26},
               {11, 24},
               {13, 26}},
              {{14, 26},
               {16, 26},
               {22, 19},
               {26, 13},
               {26, 7},
               {22, 3},
               {18, 9},
               {18, 16},
               {22, 25},
               {24, 25},
               {28, 23}}},
             30);
}

void K03() {
  pen2_outlines({{{3, 5},
                  {5, 3},
                  {7, 3},
                  {9, 5},
                  {9, 7},
                  {7, 9},
                  {5, 9},
                  {7, 9},
                  {9, 11},
                  {9, 13},
                  {7, 15},
                  {5, 15},
                  {3, 13}}},
                round_whole(shared.AnswerColour));
}

void X0() {
  pen2_outlines({{{6, 8}, {8, 6}, {12, 6}, {14, 8}, {14, 16}, {12, 18}, {12, 20}, {6, 26}, {2, 26}},
                 {{24, 6}, {22, 6}, {16, 12}, {16, 20}, {18, 22}, {18, 24}, {20, 26}, {24, 26}}},
                round_whole(shared.AnswerColour));
}

void Y0() {
  pen2_outlines({{{0, 8},
                  {2, 6},
                  {4, 6},
                  {6, 8},
                  {6, 16},
                  {8, 18},
                  {10, 18},
                  {14, 14},
                  {14, 12},
                  {16, 10},
                  {16, 6},
                  {12, 28},
                  {10, 30},
                  {8, 28},
                  {6, 26},
                  {6, 24},
                  {18, 16},
                  {20, 16}}},
                round_whole(shared.AnswerColour));
}

void YUBIL(double x, double y, double colour) {
  hand(x, y, colour,
       {{{10, -60}, {20, -40}, {6, -9}, {20, -20}},
        {{5, -4}, {5, -2}, {5, 0}, {5, 2}, {5, 4}, {3, 5}, {0, 5}, {-2, 5}},
        {{-20, 20}, {-15, 30}, {-5, 60}},
        {{20, -90}, {30, -30}, {4, -3}, {16, -8}},
        {{5, -2}, {5, 0}, {5, 2}, {5, 4}, {3, 5}, {0, 5}, {-2, 5}},
        {{-12, 10}, {-16, 25}, {-7, 25}, {-10, 50}},
        {{10, -50}, {7, -25}, {16, -25}, {20, -17}, {15, -10}},
        {{7, -2}, {5, 0}, {7, 2}, {5, 4}, {3, 5}, {0, 5}, {-2, 5}},
        {{-20, 20}, {-14, 25}, {-5, 30}, {-2, 40}},
        {{24, -70}, {30, -46}, {12, -16}},
        {{7, -2}, {5, 0}, {7, 2}, {5, 4}, {3, 5}, {0, 5}},
        {{-2, 10}, {-24, 50}, {-24, 70}}});
}

void YUBIR(double x, double y, double colour) {
  hand(x, y, colour,
       {{{-24, -70}, {-24, -50}, {-2, -10}},
        {{0, -5}, {3, -5}, {5, -4}, {7, -2}, {5, 0}, {7, 2}},
        {{30, 46}, {12, 16}, {24, 70}},
        {{-2, -40}, {-5, -30}, {-14, -25}, {-20, -20}},
        {{-2, -5}, {0, -5}, {3, -5}, {5, -4}, {7, -2}, {5, 0}, {7, 2}},
        {{15, 10}, {20, 17}, {16, 25}, {7, 25}, {10, 50}},
        {{-10, -50}, {-7, -25}, {-16, -25}, {-12, -10}},
        {{-2, -5}, {0, -5}, {3, -5}, {5, -4}, {5, -2}, {5, 0}, {5, 2}},
        {{16, 8}, {4, 3}, {30, 30}, {20, 90}},
        {{-5, -60}, {-15, -30}, {-20, -20}},
        {{-2, -5}, {0, -5}, {3, -5}, {5, -4}, {5, -2}, {5, 0}, {5, 2}, {5, 4}},
        {{20, 20}, {6, 9}, {20, 40}, {10, 60}}});
}

void ZU0() {
  Bitmap sheet;
  new_bitmap(sheet);
  load_bitmap(sheet, "ZU");
  show_bitmap(sheet, 0, 600);
  delete_bitmap(sheet);
}

}  // namespace pk
