// The centimetre grid that the two area units MENSEKI4 and MENSEKI5 draw their figures on
// (1 cm = 40 pixels), and the size hint after a miss that MENSEKI4, KAKU4 and TAISEKI5 give in
// place of NG0 (MENSEKI5's misses are answer_tries').
#pragma once

namespace pk::geometry {

// Pixels per centimetre of every figure of the area units.
constexpr int kCentimetre = 40;

// A dotted silver grid of `across` x `down` squares with its top-left corner at (x, y), and above
// each vertical line a tick from (line x, tick_top) to (line x, tick_top + 4).
struct AreaGrid {
  int x = 0;
  int y = 0;
  int across = 0;
  int down = 0;
  int tick_top = 0;
  int tick_style = 0;  // kStyleSolid or kStyleDotted
};
void draw_area_grid(const AreaGrid& grid);

// A miss: the buzzer, MissCount + 1, then at (30, 0) "大きい" when the typed value is above the
// right one and "小さい" otherwise, yellow at the question's first miss and red after, its six
// cells blanked first.
void size_hint(double typed, double right);

}  // namespace pk::geometry
