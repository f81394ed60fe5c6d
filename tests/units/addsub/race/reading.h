// What the grade-1 addition and subtraction tests read off the screen as a pupil would: pictures
// of the sheet "ZU" in a row, the race car's place, and a challenge question of the list.
#pragma once
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tests/units/unit_test.h"

namespace pk {

// The picture sheet as the units load it.
inline const Bitmap& zu_sheet() {
  static Bitmap sheet = [] {
    Bitmap b;
    new_bitmap(b);
    load_bitmap(b, "ZU");
    return b;
  }();
  return sheet;
}
// Whether the window shows the 34 x 34 piece at (sx, sy) of the sheet at (x, y), pixel for pixel.
inline bool shows_piece(int x, int y, int sx, int sy) {
  for (int dy = 0; dy < 34; ++dy)
    for (int dx = 0; dx < 34; ++dx)
      if (pixel(x + dx, y + dy) != zu_sheet().canvas.get(sx + dx, sy + dy)) return false;
  return true;
}
// Pieces (sx, sy) standing one after another at (x0 + step k, y), k = 1, 2 ...
inline int pieces_in_row(int x0, int step, int y, int sx, int sy) {
  int k = 0;
  while (k < 12 && shows_piece(x0 + step * (k + 1), y, sx, sy)) ++k;
  return k;
}
// Discs of fill colour c, their centres at (x0 + 48 k, y), k = 1, 2 ...
inline int discs_in_row(int x0, int y, int c) {
  int k = 0;
  while (k < 12 && pixel(x0 + 48 * (k + 1), y) == c) ++k;
  return k;
}

// How often a mark shows in a row.
inline int count_in_row(int row, const std::string& mark) {
  const std::string r = seen(row);
  int n = 0;
  for (size_t at = r.find(mark); at != std::string::npos; at = r.find(mark, at + 1)) ++n;
  return n;
}

// The car's x on the track between rows y and y + h: its first lit column less the black
// columns its piece starts with (2 of the 34, drawn at `scale`).
inline double car_x(int y, int h, int scale) {
  for (int x = 0; x < 560; ++x)
    for (int py = y; py < y + h; ++py)
      if (pixel(x, py) != 0) return x - 2 * scale;
  return -1;
}

// The length of the time bar of SEC0 (cyan from (80, 406)).
inline int time_bar() {
  int x = 80;
  while (x < 640 && pixel(x, 406) == 11) ++x;
  return x - 80;
}

// The two numbers of the challenge question whose field starts at `field_column` of `row`, the
// question `offset` cells left of the field.
inline std::vector<int> list_question(int field_column, int row, int offset) {
  return numbers_in(row, field_column - offset, offset);
}

}  // namespace pk
