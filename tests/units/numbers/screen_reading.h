// Reading the drill screen as a pupil sees it: the text still showing in the cells, numbers in it,
// pixels of the pictures, and where an answer field waits.
#pragma once
#include <functional>
#include <string>

#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

inline int px(int x, int y) { return window().canvas.get(x, y); }

// Whether pixel colour c shows anywhere in text cell (column, row), `cells` wide.
inline bool cell_has(int column, int row, int cells, int c) {
  for (int y = 33 * row; y < 33 * row + 33; ++y)
    for (int x = 16 * column; x < 16 * (column + cells); ++x)
      if (px(x, y) == c) return true;
  return false;
}

// Row `row` from `column` on: a cell counts only while its glyph's colour still shows in it
// (erased cells, and figures drawn across an erased cell, do not bring old text back).
// Trailing blanks dropped.
inline std::string shown(int row, int column = 0, int cells = 40) {
  std::string out;
  for (int c = column; c < column + cells; ++c) {
    const TextCell& cell = window_text_cell(c, row);
    if (cell.trail) continue;
    const int width = cell.text.size() == 2 ? 2 : 1;
    const bool inked = !cell.text.empty() && cell.text != " " &&
                       cell_has(c, row, width, text_graphics_colour(cell.colour, 4));
    out += inked ? cell.text : std::string(width, ' ');
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}
// The half-width text of cells on a row, and the number at its start.
inline std::string half(int row, int column, int cells) {
  return to_half_width(shown(row, column, cells));
}
inline double number_at(int row, int column, int cells) {
  return to_number(half(row, column, cells));
}

// The question number of the header "[5]2/3".
inline int header_question() {
  const std::string h = shown(0, 1, 11);
  const size_t close = h.find(']');
  return close == std::string::npos ? 0 : static_cast<int>(to_number(h.substr(close + 1)));
}

// Where an answer field waits: a cursor mark ("_" or "＿") showing on the text grid.
inline bool open_field(int& column, int& row) {
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 40; ++c) {
      const std::string& t = window_text_cell(c, r).text;
      if ((t == "_" || t == "＿") && shown(r, c, t.size()) == t) {
        column = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

// Blocks of a picture counted by a probe of block k (1 to 9), present ones first.
inline int count_blocks(const std::function<bool(int)>& present) {
  int k = 0;
  while (k < 9 && present(k + 1)) ++k;
  return k;
}
// The middle of the run of pixels of colour c on line y between x1 and x2 (-1 when none).
inline double middle_of(int c, int y, int x1, int x2) {
  int first = -1, last = -1;
  for (int x = x1; x <= x2; ++x) {
    if (px(x, y) != c) continue;
    if (first < 0) first = x;
    last = x;
  }
  return first < 0 ? -1 : (first + last) / 2.0;
}

// A number's digits without the sign blank, and as typed with Enter.
inline std::string digits(double v) {
  const std::string t = to_text(v);
  return t[0] == ' ' ? t.substr(1) : t;
}
inline std::string keys_for(double v) { return digits(v) + "<Enter>"; }

}  // namespace pk
