// The centimetre grid and the size hint of the area units.
#include "units/geometry/area_grid.h"

#include "drill_common/pkw.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::geometry {

namespace {
constexpr int kGridColour = 14;
}

void draw_area_grid(const AreaGrid& g) {
  const int right = g.x + kCentimetre * g.across;
  const int bottom = g.y + kCentimetre * g.down;
  for (int i = 0; i <= g.down; ++i) {
    const int y = g.y + kCentimetre * i;
    draw_line(at(g.x, y), at(right, y), kGridColour, kStyleDotted);
  }
  for (int i = 0; i <= g.across; ++i) {
    const int x = g.x + kCentimetre * i;
    draw_line(at(x, g.y), at(x, bottom), kGridColour, kStyleDotted);
    draw_line(at(x, g.tick_top), at(x, g.tick_top + 4), kGridColour, g.tick_style);
  }
}

void size_hint(double typed, double right) {
  BU0();
  shared.MissCount = shared.MissCount + 1;
  locate_cursor(30, 0);
  set_colour(shared.MissCount == 1 ? 6 : 2);
  BOX0(6, 0);
  print_text(typed > right ? "大きい" : "小さい", kSemi);
}

}  // namespace pk::geometry
