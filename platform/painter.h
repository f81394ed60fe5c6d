// Figures on any surface (the window or a bitmap): lines, boxes, circles and arcs, polygons,
// flood fill, pixels and scaled text, all drawn by our own code into the surface's Canvas.
// Coordinates are pixels from the top left, y down, rounded halves away from zero; everything
// is clipped to the canvas and nothing outside it is an error. Every change bumps the canvas
// generation.
#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace pk {

// A point given absolutely, or as an offset (step) from the point before it: for a first corner
// or a start point that is the surface's current point, for a second corner the first corner.
struct Point {
  double x = 0;
  double y = 0;
  bool relative = false;
};
inline Point at(double x, double y) { return {x, y, false}; }
inline Point step(double dx, double dy) { return {dx, dy, true}; }
// The current point itself (a first corner or start point left out).
inline Point here() { return step(0, 0); }

// Line styles: -1 keeps the surface's style (solid), 0 solid, 2 dotted (1-pixel dots).
constexpr int kStyleCurrent = -1;
constexpr int kStyleSolid = 0;
constexpr int kStyleDotted = 2;

// Colour arguments: -1 means "not given".
constexpr int kNoColour = -1;

// Fill patterns: 0 solid; 4 lines running down from left to right; 6 cross-hatch. Other values
// are hatches of our own choosing (see painter.cpp).
constexpr int kFillSolid = 0;

// A run of pixels a filled figure painted solid: row y from x0 to x1, both inside the canvas.
struct PaintedRun {
  int y;
  int x0;
  int x1;
};

// What every drawing operation acts on. The window (screen.h) and bitmaps (bitmap.h) are surfaces.
class Surface {
 public:
  virtual ~Surface() = default;

  Canvas canvas;
  double pen_x = 0;  // the current point; on the window it is also the text cursor
  double pen_y = 0;
  int pen_width = 1;
  int fill_pattern = kFillSolid;
  int drawing_colour =
      15;  // colour of figures drawn without one, and of polygons filled without one
  // Pixel height of the font draw_text uses here: 32 on the window at font size 32, 16 on bitmaps
  // and on the window at font size 16.
  virtual int text_font_size() const { return 16; }
  // Whether the surface keeps a text grid that filled figures paint over (the window's).
  virtual bool keeps_text_grid() const { return false; }
  // After a filled figure on such a surface: the runs it painted solid (a hatch paints none).
  virtual void painted_over(const std::vector<PaintedRun>& /*runs*/) {}
};

// Corners are inclusive; the second corner becomes the current point.
void draw_line(Surface& s, Point first, Point second, int colour = kNoColour,
               int style = kStyleCurrent);
void draw_box(Surface& s, Point first, Point second, int colour = kNoColour,
              int style = kStyleCurrent);
// Filled with fill_colour and outlined in colour; with only colour given both are that colour.
void fill_box(Surface& s, Point first, Point second, int colour = kNoColour,
              int fill_colour = kNoColour, int style = kStyleCurrent);

// Ellipse of horizontal radius `radius` and vertical radius radius x aspect. start and end are
// fractions of a turn, clockwise on screen from 3 o'clock (0.25 down, 0.75 up); the arc runs
// clockwise from start to end (through 0 when start > end); start = end is the whole figure.
// Filled draws the sector (or disc) outlined in colour and filled with fill_colour (colour when
// not given). The centre becomes the current point.
void draw_circle(Surface& s, Point centre, double radius, int colour = kNoColour, double aspect = 1,
                 double start = 0, double end = 0, bool filled = false,
                 int fill_colour = kNoColour);

// A path from start through each point (absolute, or a step from the point before). Unfilled it
// stays open; filled it is closed and filled with fill_colour, or with the surface's drawing
// colour when none is given, and outlined in colour. The last point becomes the current point.
void draw_polygon(Surface& s, Point start, const std::vector<Point>& points, int colour = kNoColour,
                  bool filled = false, int fill_colour = kNoColour);

// 4-connected flood fill from (x, y), stopping at any of the border colours. A start on a border
// colour fills nothing.
void fill_area(Surface& s, Point p, const std::vector<int>& border_colours, int fill_colour);

// Sets one pixel (the drawing colour when none is given); it becomes the current point.
void set_pixel(Surface& s, Point p, int colour = kNoColour);
void move_pen(Surface& s, Point p);
void set_pen_width(Surface& s, double width);
void set_fill_pattern(Surface& s, int pattern);
// The pixel's colour code, 0 outside the canvas.
int get_pixel(const Surface& s, double x, double y);

// Draws the characters only (cp932) with the top-left corner at (x, y), in the surface's font,
// each character enlarged by the whole factors. The current point does not move.
void draw_text(Surface& s, const std::string& text, double x, double y, int width_factor = 1,
               int height_factor = 1, int colour = kNoColour);

}  // namespace pk
