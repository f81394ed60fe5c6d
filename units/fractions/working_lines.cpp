#include "units/fractions/working_lines.h"

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::fractions {

void open_working_line(int layout, int equals_row, Bar bar) {
  set_colour(7);
  print_at(0, equals_row, "＝");
  if (bar == Bar::None) return;
  const double y = 33 * equals_row + 16;
  set_pixel(at(68, y), 0);
  switch (layout) {
    case 1:
      draw_line(here(), step(72, 0), 14);
      break;
    case 2:
      draw_line(at(104, y), step(60, 0), 14);
      break;
    case 3:
      draw_line(here(), step(220, 0), 14);
      break;
    case 6:
      draw_line(here(), step(240, 0), 14);
      break;
    default:
      break;
  }
}

void clear_message_area() { blank_cells(30, 0, 10); }

void show_message(const std::string& text) {
  CLE0();
  set_colour(shared.AnswerColour);
  clear_message_area();
  print_text(text, kSemi);
}

}  // namespace pk::fractions
