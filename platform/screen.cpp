#include "platform/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/font.h"

namespace pk {

namespace {

long whole(double v) {
  if (!std::isfinite(v)) return 0;
  return std::lround(std::clamp(v, -1e9, 1e9));
}

long floor_div(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr int kBright[8] = {0, 3, 5, 7, 9, 11, 13, 15};
constexpr int kDim[8] = {1, 2, 4, 6, 8, 10, 12, 14};

void reset_grid(Window& w) {
  w.grid_cols = kCanvasWidth / w.cell_width();
  w.grid_rows = kCanvasHeight / w.cell_height();
  w.grid.assign(static_cast<size_t>(w.grid_cols) * w.grid_rows, TextCell{});
  w.grid.shrink_to_fit();
  w.ink.assign(w.grid.size(), Window::Ink{});
}

bool draws_ink(const Window& w, const Cp932Char& ch) {
  if (ch.code == 0) return false;
  const GlyphImage& g = glyph_image(ch.code, w.font_size, 1, 1, ch.cells);
  return std::find(g.on.begin(), g.on.end(), 1) != g.on.end();
}

// Whether any pixel of a cell's glyph still shows there in its colour.
bool ink_shows(const Window& w, const Window::Ink& ink, long col, long row) {
  const GlyphImage& g = glyph_image(ink.code, w.font_size, 1, 1, ink.cells);
  const int cw = w.cell_width(), chh = w.cell_height();
  for (int gy = 0; gy < g.height; ++gy) {
    const int py = ink.y + g.top + gy;
    if (py < row * chh || py >= (row + 1) * chh) continue;
    for (int gx = 0; gx < g.width; ++gx) {
      const int px = ink.x + g.left + gx;
      if (px < col * cw || px >= (col + 1) * cw) continue;
      if (g.on[static_cast<size_t>(gy) * g.width + gx] && w.canvas.get(px, py) == ink.colour)
        return true;
    }
  }
  return false;
}

// Keeps the ink of a character drawn at (x, y) in the cells from `col`: a fill (a reversed
// character) takes away what stood there; a glyph printed on another one still showing is told
// to the overprint hook.
void keep_ink(Window& w, const std::string& text, const Cp932Char& ch, long x, long y, long col,
              long row, uint8_t colour, bool filled) {
  const bool inked = draws_ink(w, ch);
  if (!inked && !filled) return;
  for (int k = 0; k < ch.cells; ++k) {
    if (col + k < 0 || row < 0 || col + k >= w.grid_cols || row >= w.grid_rows) continue;
    Window::Ink& cell = w.ink[static_cast<size_t>(row) * w.grid_cols + col + k];
    if (w.on_overprint && !filled && !cell.text.empty() && (cell.text != text || cell.part != k) &&
        ink_shows(w, cell, col + k, row))
      w.on_overprint({static_cast<int>(col + k), static_cast<int>(row), cell.text, text});
    cell = inked ? Window::Ink{text,     k,     static_cast<int>(x), static_cast<int>(y), ch.code,
                               ch.cells, colour}
                 : Window::Ink{};
  }
}

// Empties a grid cell, and the other half of a full-width character it belongs to.
void clear_cell(Window& w, long col, long row) {
  if (col < 0 || row < 0 || col >= w.grid_cols || row >= w.grid_rows) return;
  const size_t i = static_cast<size_t>(row) * w.grid_cols + col;
  if (w.grid[i].trail && col > 0)
    w.grid[i - 1] = TextCell{};
  else if (w.grid[i].text.size() == 2 && col + 1 < w.grid_cols)
    w.grid[i + 1] = TextCell{};
  w.grid[i] = TextCell{};
}

void set_cell(Window& w, long col, long row, const TextCell& cell) {
  if (col < 0 || row < 0 || col >= w.grid_cols || row >= w.grid_rows) return;
  w.grid[static_cast<size_t>(row) * w.grid_cols + col] = cell;
}

// The cell of a reversed character, solid whatever the pen and fill pattern are.
void fill_cell_box(Canvas& c, long x, long y, int w, int h, int colour) {
  const long x0 = std::max<long>(x, 0), x1 = std::min<long>(x + w, c.width);
  const long y0 = std::max<long>(y, 0), y1 = std::min<long>(y + h, c.height);
  if (x0 >= x1) return;
  for (long py = y0; py < y1; ++py)
    std::fill(c.px.begin() + py * c.width + x0, c.px.begin() + py * c.width + x1,
              static_cast<uint8_t>(colour));
}

// Prints text at the cursor, cell by cell, and leaves the cursor after it.
void put_text(Window& w, const std::string& text) {
  const int cw = w.cell_width(), chh = w.cell_height();
  const int tc = w.text_colour & 15;
  const bool reversed = tc >= 8;
  const uint8_t ink = static_cast<uint8_t>(reversed ? w.background_colour & 15
                                                    : text_graphics_colour(tc, w.palette_mode));
  const int paper = text_graphics_colour(tc & 7, w.palette_mode);
  for (size_t i = 0; i < text.size();) {
    const Cp932Char ch = next_cp932_char(text, i);
    const long x = whole(w.pen_x), y = whole(w.pen_y);
    const int box_w = ch.cells * cw;
    // The shadow records the character in the cell nearest to where it was printed.
    const long col = floor_div(x + cw / 2, cw), row = floor_div(y + chh / 2, chh);
    keep_ink(w, ch.stray_lead ? std::string(" ") : text.substr(i, ch.cells == 2 ? 2 : 1), ch, x, y,
             col, row, ink, reversed);
    if (reversed) fill_cell_box(w.canvas, x, y, box_w, chh, paper);
    if (x + box_w > 0 && x < w.canvas.width && y + chh > 0 && y < w.canvas.height)
      draw_glyph(w.canvas, ch, static_cast<int>(x), static_cast<int>(y), w.font_size, 1, 1, ink);

    for (int k = 0; k < ch.cells; ++k) clear_cell(w, col + k, row);
    TextCell cell;
    cell.colour = tc;
    if (ch.cells == 2) {
      cell.text = text.substr(i, 2);
      set_cell(w, col, row, cell);
      cell.text.clear();
      cell.trail = true;
      set_cell(w, col + 1, row, cell);
    } else {
      // A stray lead byte is shown as a blank, and kept as one so that rows stay whole cp932.
      cell.text = ch.stray_lead ? std::string(" ") : text.substr(i, 1);
      set_cell(w, col, row, cell);
    }
    w.pen_x = static_cast<double>(x + box_w);
    w.pen_y = static_cast<double>(y);
    i += ch.bytes;
  }
  w.canvas.touch();
}

void line_end(Window& w) {
  const long row = floor_div(whole(w.pen_y), w.cell_height());
  w.pen_x = 0;
  w.pen_y = static_cast<double>((row + 1) * w.cell_height());
}

void next_zone(Window& w) {
  const long col = floor_div(whole(w.pen_x), w.cell_width());
  const long zone = (floor_div(col, kPrintZoneColumns) + 1) * kPrintZoneColumns;
  w.pen_x = static_cast<double>(zone * w.cell_width());
}

bool ends_with_separator(const std::vector<PrintItem>& items) {
  return !items.empty() && items.back().sep != 0;
}

}  // namespace

Window::Window() { reset(); }

void Window::painted_over(const std::vector<PaintedRun>& runs) {
  std::vector<PaintedRun> sorted = runs;
  std::sort(sorted.begin(), sorted.end(), [](const PaintedRun& a, const PaintedRun& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  // Whether the runs of row y cover x0 to x1 without a gap.
  const auto covers = [&sorted](int y, int x0, int x1) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), y,
                               [](const PaintedRun& r, int v) { return r.y < v; });
    int next = x0;  // the first pixel not yet covered
    for (; it != sorted.end() && it->y == y && it->x0 <= next; ++it)
      next = std::max(next, it->x1 + 1);
    return next > x1;
  };
  const int cw = cell_width(), chh = cell_height();
  const int first_row = sorted.front().y / chh;
  const int last_row = std::min(sorted.back().y / chh, grid_rows - 1);
  for (int row = first_row; row <= last_row; ++row) {
    for (int col = 0; col < grid_cols; ++col) {
      Ink& under = ink[static_cast<size_t>(row) * grid_cols + col];
      bool cell_covered = !under.text.empty();
      for (int y = row * chh; cell_covered && y < (row + 1) * chh; ++y)
        cell_covered = covers(y, col * cw, (col + 1) * cw - 1);
      if (cell_covered) under = Ink{};
      const TextCell& cell = grid[static_cast<size_t>(row) * grid_cols + col];
      if (cell.text.empty() || cell.trail) continue;
      const int cells = cell.text.size() == 2 ? 2 : 1;
      bool wholly = true;
      for (int y = row * chh; wholly && y < (row + 1) * chh; ++y)
        wholly = covers(y, col * cw, (col + cells) * cw - 1);
      if (wholly) clear_cell(*this, col, row);
    }
  }
}

void Window::reset() {
  const uint64_t gen = canvas.generation;
  canvas = Canvas(kCanvasWidth, kCanvasHeight, 0);
  canvas.generation = gen + 1;
  pen_x = pen_y = 0;
  pen_width = 1;
  fill_pattern = kFillSolid;
  drawing_colour = 15;
  visible_width = 640;
  visible_height = 480;
  palette = kDefaultPalette;
  text_colour = 7;
  background_colour = 0;
  palette_mode = 4;
  font_size = 32;
  font_face = "ＭＳ ゴシック";
  coordinate_mode = 1;
  reset_grid(*this);
}

Window& window() {
  static Window w;
  return w;
}

void set_window_size(double width, double height) {
  Window& w = window();
  // The outer size is given one short of the picture (639 x 479 shows 640 x 480).
  auto visible = [](long v, int limit) {
    return static_cast<int>(std::clamp<long>(v + (v & 1), 1, limit));
  };
  w.visible_width = visible(whole(width), kCanvasWidth);
  w.visible_height = visible(whole(height), kCanvasHeight);
  w.canvas.touch();
}

void set_palette_colour(double code, double green, double red, double blue) {
  const long c = whole(code);
  if (c < 0 || c > 15) return;
  auto level = [](double v) { return static_cast<uint8_t>(std::clamp<long>(whole(v), 0, 255)); };
  window().palette[static_cast<size_t>(c)] = Rgb{level(red), level(green), level(blue)};
  window().canvas.touch();
}

void set_colour(double text, double background, double drawing, double palette_mode) {
  Window& w = window();
  auto code = [](double v) { return static_cast<int>(whole(v) & 15); };
  if (whole(text) >= 0) w.text_colour = code(text);
  if (whole(background) >= 0) w.background_colour = code(background);
  if (whole(drawing) >= 0) w.drawing_colour = code(drawing);
  if (whole(palette_mode) >= 0) w.palette_mode = static_cast<int>(whole(palette_mode));
}

int text_graphics_colour(int c, int palette_mode) {
  return palette_mode == 0 ? kDim[c & 7] : kBright[c & 7];
}

void set_font_size(double size) {
  Window& w = window();
  const int s = static_cast<int>(std::clamp<long>(whole(size), 1, 1000));
  if (s == w.font_size) return;
  w.font_size = s;
  reset_grid(w);
}

int get_font_size() { return window().font_size; }
void set_font_face(const std::string& face) { window().font_face = face; }
std::string get_font_face() { return window().font_face; }
void set_coordinate_mode(double mode) { window().coordinate_mode = static_cast<int>(whole(mode)); }
int get_coordinate_mode() { return window().coordinate_mode; }

void clear_screen() {
  Window& w = window();
  std::fill(w.canvas.px.begin(), w.canvas.px.end(), static_cast<uint8_t>(w.background_colour & 15));
  w.pen_x = w.pen_y = 0;
  reset_grid(w);
  w.canvas.touch();
}

void locate_cursor(std::optional<double> column, std::optional<double> row) {
  Window& w = window();
  if (column) w.pen_x = static_cast<double>(whole(*column) * w.cell_width());
  if (row) w.pen_y = static_cast<double>(whole(*row) * w.cell_height());
}

int cursor_pixel_position(int axis) {
  return static_cast<int>(whole(axis == 0 ? window().pen_x : window().pen_y));
}

void print_items(const std::vector<PrintItem>& items) {
  Window& w = window();
  for (const PrintItem& item : items) {
    if (item.sep == ',')
      next_zone(w);
    else if (item.sep == 0)
      put_text(w, item.arg.print_form());
  }
  if (!ends_with_separator(items)) line_end(w);
}

void print_using_items(const std::string& tmpl, const std::vector<PrintItem>& items) {
  std::vector<PrintArg> values;
  for (const PrintItem& item : items)
    if (item.sep == 0) values.push_back(item.arg);
  Window& w = window();
  put_text(w, format_using(tmpl, values));
  if (!ends_with_separator(items)) line_end(w);
}

const std::vector<TextCell>& window_text_grid(int* cols, int* rows) {
  const Window& w = window();
  if (cols) *cols = w.grid_cols;
  if (rows) *rows = w.grid_rows;
  return w.grid;
}

const TextCell& window_text_cell(int column, int row) {
  static const TextCell kEmpty;
  const Window& w = window();
  if (column < 0 || row < 0 || column >= w.grid_cols || row >= w.grid_rows) return kEmpty;
  return w.grid[static_cast<size_t>(row) * w.grid_cols + column];
}

std::string window_text_row(int row) {
  std::string out;
  const Window& w = window();
  if (row < 0 || row >= w.grid_rows) return out;
  for (int c = 0; c < w.grid_cols; ++c) {
    const TextCell& cell = w.grid[static_cast<size_t>(row) * w.grid_cols + c];
    if (cell.trail) continue;
    out += cell.text.empty() ? std::string(" ") : cell.text;
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

void draw_line(Point first, Point second, int colour, int style) {
  draw_line(window(), first, second, colour, style);
}
void draw_box(Point first, Point second, int colour, int style) {
  draw_box(window(), first, second, colour, style);
}
void fill_box(Point first, Point second, int colour, int fill_colour, int style) {
  fill_box(window(), first, second, colour, fill_colour, style);
}
void draw_circle(Point centre, double radius, int colour, double aspect, double start, double end,
                 bool filled, int fill_colour) {
  draw_circle(window(), centre, radius, colour, aspect, start, end, filled, fill_colour);
}
void draw_polygon(Point start, const std::vector<Point>& points, int colour, bool filled,
                  int fill_colour) {
  draw_polygon(window(), start, points, colour, filled, fill_colour);
}
void fill_area(Point p, const std::vector<int>& border_colours, int fill_colour) {
  fill_area(window(), p, border_colours, fill_colour);
}
void set_pixel(Point p, int colour) { set_pixel(window(), p, colour); }
void move_pen(Point p) { move_pen(window(), p); }
void set_pen_width(double width) { set_pen_width(window(), width); }
void set_fill_pattern(int pattern) { set_fill_pattern(window(), pattern); }
void draw_text(const std::string& text, double x, double y, int width_factor, int height_factor,
               int colour) {
  draw_text(window(), text, x, y, width_factor, height_factor, colour);
}

}  // namespace pk
