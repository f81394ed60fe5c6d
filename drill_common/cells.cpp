#include "drill_common/cells.h"

#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace pk {

void blank_cells(int column, int row, int cells) {
  locate_cursor(column, row);
  BOX0(cells, 0);
}

void print_using_at(double column, double row, const std::string& tmpl, double value) {
  locate_cursor(column, row);
  print_using(tmpl, value, kSemi);
}

bool ends_inside_window(int column, const std::string& text) {
  return column + text_length(text) <= kWindowColumns;
}

std::string fitted(const std::string& text, int cells) {
  if (text_length(text) <= cells) return text;
  if (!text.empty() && text[0] == ' ' && text_length(text) - 1 <= cells) return text.substr(1);
  return "";
}

std::string within_template(const std::string& tmpl, double value) {
  const std::string text = format_using(tmpl, {value});
  return text_length(text) <= text_length(tmpl) ? text : "";
}

}  // namespace pk
