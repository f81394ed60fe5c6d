// The main window: one 800 x 600 picture at all times (the pupils' screens show its top-left
// 640 x 480), the palette, the text grid and print position, and the window forms of the drawing
// operations. The text cursor and the current graphics point are one position.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/painter.h"

namespace pk {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
constexpr int kPrintZoneColumns = 14;

class Window : public Surface {
 public:
  Window();
  int text_font_size() const override { return font_size == 32 ? 32 : 16; }
  bool keeps_text_grid() const override { return true; }
  // The text grid forgets every character whose cells the runs cover wholly; a character partly
  // covered stays, as part of it still shows.
  void painted_over(const std::vector<PaintedRun>& runs) override;

  int visible_width = 640;  // what set_window_size asked for, as the presenter shows it
  int visible_height = 480;
  std::array<Rgb, 16> palette = kDefaultPalette;
  int text_colour = 7;
  int background_colour = 0;
  int palette_mode = 4;  // 4 bright text colours, 0 dim
  int font_size = 32;
  std::string font_face = "ＭＳ ゴシック";
  int coordinate_mode = 1;
  // The text-grid shadow, grid_cols x grid_rows at the current font size: the characters printed
  // and still showing (a filled figure that covers a character's cells wholly takes it away).
  std::vector<TextCell> grid;
  int grid_cols = 0;
  int grid_rows = 0;

  // Text colours 0 to 7 draw the characters only, so a glyph printed where another one's ink
  // still shows leaves both on the screen. `ink` keeps, cell by cell, the glyph last drawn there
  // that no fill has covered since (printed blanks draw nothing and leave it); tests set
  // on_overprint to hear of every cell where a different glyph lands on one still showing.
  struct Ink {
    std::string text;  // cp932 of the glyph; empty: no ink
    int part = 0;      // which of its cells this is
    int x = 0, y = 0;  // the top left of its character box
    char32_t code = 0;
    int cells = 1;
    uint8_t colour = 0;  // graphics colour
  };
  std::vector<Ink> ink;
  struct Overprint {
    int column = 0;
    int row = 0;
    std::string under;  // cp932: the glyph still showing, and the one printed on it
    std::string over;
  };
  std::function<void(const Overprint&)> on_overprint;  // kept by reset()

  int cell_width() const { return font_size == 32 ? 16 : 8; }
  int cell_height() const { return font_size == 32 ? 33 : 16; }
  // Back to the state at program start (tests use it between cases).
  void reset();
};

// The one window.
Window& window();

// The window's outer size: (639, 479) shows 640 x 480 of the canvas, (800, 600) all of it.
void set_window_size(double width, double height);
void set_palette_colour(double code, double green, double red, double blue);
// Any subset; -1 (or nothing) keeps a value. Palette mode 4 bright, 0 dim text colours.
void set_colour(double text = -1, double background = -1, double drawing = -1,
                double palette_mode = -1);
// 32: 16 x 33 cells; 16: 8 x 16 cells. A change clears the text-grid shadow.
void set_font_size(double size);
int get_font_size();
void set_font_face(const std::string& face);
std::string get_font_face();
void set_coordinate_mode(double mode);
int get_coordinate_mode();

// Background colour, cursor home, text grid cleared.
void clear_screen();
// Either may be left out (std::nullopt); no range check.
void locate_cursor(std::optional<double> column, std::optional<double> row = std::nullopt);
// 0 the x, 1 the y pixel at which the next print starts.
int cursor_pixel_position(int axis);
// The graphics colour text colour code c (0-7) is drawn in, in the given palette mode.
int text_graphics_colour(int c, int palette_mode);

// Separators of print_text and print_using: kSemi after the last item keeps the cursor on the
// line, kComma moves it to the next print zone of 14 columns. Without a trailing separator the
// cursor goes to column 0 of the next row (a line end never scrolls).
struct PrintSep {
  char c;
};
inline constexpr PrintSep kSemi{';'};
inline constexpr PrintSep kComma{','};

struct PrintItem {
  PrintItem(const PrintArg& a) : arg(a) {}
  PrintItem(PrintSep s) : arg(0), sep(s.c) {}
  PrintArg arg;
  char sep = 0;  // 0: an item; ';' or ','
};

void print_items(const std::vector<PrintItem>& items);
// print_text("たして", n, kSemi): texts and numbers (numbers as their print form) back to back.
template <class... A>
void print_text(const A&... items) {
  print_items(std::vector<PrintItem>{PrintItem(items)...});
}
// print_using("##", v, kSemi): the values through the template, then the line end as above.
void print_using_items(const std::string& tmpl, const std::vector<PrintItem>& items);
template <class... A>
void print_using(const std::string& tmpl, const A&... items) {
  print_using_items(tmpl, std::vector<PrintItem>{PrintItem(items)...});
}

// The text-grid shadow: what printed text stands in each cell (not figures, nor text drawn with
// draw_text); a cell a filled figure has since covered wholly is empty.
const std::vector<TextCell>& window_text_grid(int* cols, int* rows);
const TextCell& window_text_cell(int column, int row);
// Row r as cp932 text: empty cells as blanks, trailing blanks dropped.
std::string window_text_row(int row);

// The drawing operations on the window.
void draw_line(Point first, Point second, int colour = kNoColour, int style = kStyleCurrent);
void draw_box(Point first, Point second, int colour = kNoColour, int style = kStyleCurrent);
void fill_box(Point first, Point second, int colour = kNoColour, int fill_colour = kNoColour,
              int style = kStyleCurrent);
void draw_circle(Point centre, double radius, int colour = kNoColour, double aspect = 1,
                 double start = 0, double end = 0, bool filled = false,
                 int fill_colour = kNoColour);
void draw_polygon(Point start, const std::vector<Point>& points, int colour = kNoColour,
                  bool filled = false, int fill_colour = kNoColour);
void fill_area(Point p, const std::vector<int>& border_colours, int fill_colour);
void set_pixel(Point p, int colour = kNoColour);
void move_pen(Point p);
void set_pen_width(double width);
void set_fill_pattern(int pattern);
void draw_text(const std::string& text, double x, double y, int width_factor = 1,
               int height_factor = 1, int colour = kNoColour);

}  // namespace pk
