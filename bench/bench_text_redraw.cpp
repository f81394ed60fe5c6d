// Cost of a full redraw of the drill screen's text: clear, then 13 rows of 40 cells of mixed
// kana, kanji and ASCII. Run by hand on an optimised build without the sanitizers; the target is
// under 2 ms a redraw.
#include <time.h>

#include <cstdio>
#include <string>

#include "platform/screen.h"

namespace {
double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
}  // namespace

int main() {
  // 40 cells: 10 full-width characters and 20 half-width ones.
  const std::string row = "たしざん(1) 3+4=?  合不漢字ｶﾀｶﾅ のこり 12 びょう";
  pk::set_colour(7, 0);
  auto redraw = [&] {
    pk::clear_screen();
    for (int r = 0; r < 13; ++r) {
      pk::set_colour(r % 2 ? 7 : 14);
      pk::locate_cursor(0, r);
      pk::print_text(row, pk::kSemi);
    }
  };
  redraw();  // glyphs are rendered and cached on the first pass
  const int n = 500;
  const double t0 = now_ms();
  for (int i = 0; i < n; ++i) redraw();
  const double per = (now_ms() - t0) / n;
  std::printf("full text redraw (clear + 13 x 40 cells): %.3f ms (target < 2 ms)\n", per);
  return per < 2.0 ? 0 : 1;
}
