#include "drill_common/cells.h"

#include "drill_common/pkw.h"

namespace pk {

void blank_cells(int column, int row, int cells) {
  locate_cursor(column, row);
  BOX0(cells, 0);
}

void print_using_at(double column, double row, const std::string& tmpl, double value) {
  locate_cursor(column, row);
  print_using(tmpl, value, kSemi);
}

}  // namespace pk
