// The question header, the rules around the question, the cell boxes and PT0.
#include <array>

#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace pkw_detail {

void fill_pixels(int x, int y, int width, int height, int colour) {
  if (width <= 0 || height <= 0) return;
  fill_box(at(x, y), at(x + width - 1, y + height - 1), colour);
}

void blank_cursor_mark(int x, int cell_top, int top, int width) {
  fill_pixels(x, cell_top + top, width, kCellHeight - top, 0);
}

void print_grid_mark() {
  Window& w = window();
  const int x = cursor_pixel_position(0);
  const int y = cursor_pixel_position(1) + kCellHeight - 1;  // the cell's last pixel row
  std::array<int, kCellWidth> under{};
  for (int i = 0; i < kCellWidth; ++i) under[i] = w.canvas.get(x + i, y);
  print_text("_", kSemi);
  const double pen_x = w.pen_x;
  const double pen_y = w.pen_y;
  for (int i = 0; i < kCellWidth; ++i) {
    const int ink = w.canvas.get(x + i, y);
    if (ink == under[i]) continue;
    fill_pixels(x + i, y - 2, 1, 1, ink);
    fill_pixels(x + i, y, 1, 1, under[i]);
  }
  move_pen(at(pen_x, pen_y));
}

std::string plain_number(double v) { return trim_text(to_text(v)); }

}  // namespace pkw_detail

namespace {

// A box at the text cursor from one pixel left of it, `width` x `height` pixels past that corner
// (both corners inside), `top` pixels below the cursor; the cursor stays put.
void cell_box(double width, int height, int top, double colour) {
  const int x = cursor_pixel_position(0);
  const int y = cursor_pixel_position(1);
  fill_box(at(x - 1, y + top), at(x - 1 + width, y + top + height), round_whole(colour));
  move_pen(at(x, y));
}

}  // namespace

void BOX0(double cells, double colour) { cell_box(16 * cells, 33, 0, colour); }
void BOX0M(double cells, double colour) { cell_box(16 * cells, 30, 1, colour); }
void BOX0S(double cells, double colour) { cell_box(8 * cells, 16, 0, colour); }

void PT0() {
  shared.GlyphX = static_cast<int16_t>(cursor_pixel_position(0));
  shared.GlyphY = static_cast<int16_t>(cursor_pixel_position(1));
  locate_cursor(int_div(shared.GlyphX, pkw_detail::kCellWidth),
                int_div(shared.GlyphY, pkw_detail::kCellHeight));
}

void NO0_print(double reversed_row, double level, double question, double& count) {
  using pkw_detail::plain_number;
  pkw_detail::fill_pixels(0, 0, (count == 0 ? 9 : 12) * pkw_detail::kCellWidth,
                          pkw_detail::kCellHeight, 0);
  set_colour(5);
  locate_cursor(1, 0);
  if (count == 0) count = 1;
  print_text("[" + plain_number((8 - reversed_row) * 4 + level) + "]" + plain_number(question) +
             "/" + plain_number(count));
}

void WAKU0_print(double& width) {
  if (width == 0) width = 32;
  const std::string rule = repeat_char(round_whole(width), "=");
  set_colour(7);
  locate_cursor(4, 1);
  print_text(rule);
  locate_cursor(4, 3);
  print_text(rule);
  set_colour(7);
}

}  // namespace pk
