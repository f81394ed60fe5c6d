#include "drill_common/column_form.h"

#include "drill_common/cells.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

namespace {

constexpr int kRuleColour = 14;  // silver

// A number's full-width text with half-width blanks in front to `width` bytes.
std::string number_field(double v, int width) {
  const std::string digits = to_full_width(to_text(v));
  const int pad = width - text_length(digits);
  return pad > 0 ? spaces(pad) + digits : digits;
}

}  // namespace

void show_column_number(const ColumnForm& form, ColumnCell origin, int line, double v, int colour) {
  const int column = origin.column + 2;
  const int row = origin.row + line;
  if (form.blanked_number_cells > 0) blank_cells(column, row, form.blanked_number_cells);
  set_colour(colour);
  print_at(column, row, number_field(v, form.width));
}

void draw_column_form(const ColumnForm& form, ColumnCell origin, double first, double second) {
  const int c = origin.column;
  const int r = origin.row;
  show_column_number(form, origin, 0, first, 4);
  show_column_number(form, origin, 1, second, 5);
  if (form.blanked_sign_cells > 0)
    blank_cells(c + form.sign_column, r + 1, form.blanked_sign_cells);
  set_colour(7);
  print_at(c + form.sign_column, r + 1, form.sign);
  const double x = 16 * (c + form.rule_column) + 8;
  const double y = 33 * (r + 2) - form.rule_rise;
  draw_line(at(x, y), at(x + form.rule_length, y), kRuleColour, kStyleSolid);
}

int place_column(const ColumnForm& form, ColumnCell origin, int place) {
  return origin.column + form.width - 2 * place;
}

void show_place_digit(const ColumnForm& form, ColumnCell origin, int place, double digit,
                      int colour) {
  const int column = place_column(form, origin, place);
  blank_cells(column, origin.row + 2, 2);
  set_colour(colour);
  print_text(to_full_width(trim_text(to_text(digit))), kSemi);
}

}  // namespace pk
