#include "units/addsub/grid/counting_grid.h"

#include <string>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/screen.h"

namespace pk::addsub {

void ask_counting_question(const GridCell& c, int shown, const char* wording,
                           const QuestionPlace& place) {
  blank_cells(place.column, 0, place.cells);
  set_colour(c.row_colour);
  if (shown > 99) {
    print_at(17, 0, std::to_string(shown) + " " + wording);  // "##" would print "%100"
  } else {
    print_using_at(18, 0, std::string("## ") + wording, shown);
  }
  draw_number_chart(shown);
}

void draw_number_chart(int lit_to) {
  for (int m = 1; m <= 100; ++m) {
    const int column = (m - 1) / 10;
    const int level = (m - 1) % 10;
    fill_box(at(110 + 48 * column, 220 - 18 * level), at(86 + 48 * column, 208 - 18 * level), 12,
             m <= lit_to ? 13 : 0);
  }
}

int counting_answer(const GridCell& c) { return c.value; }

void mark_typed_number(const GridCell&, double typed) {
  // Truncating \ and MOD on the rounded number: a typed 0 gives -1 \ 10 = 0 and -1 MOD 10 = -1.
  const long q = round_whole(typed) - 1;
  draw_box(at(110 + 48 * (q / 10), 220 - 18 * (q % 10)), step(-24, -12), attempt_colour());
}

void draw_final_chart(const GridValues& v) { draw_number_chart(v.cells[40]); }

}  // namespace pk::addsub
