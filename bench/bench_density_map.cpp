// What TANI6's population-density map costs at its largest (level 4): two areas of 12 squares
// with about 920 inhabitants each, every dot drawn with its counter blanked and printed again, as
// the pupil watches the areas fill. Headless window; run by hand on an optimised build without the
// sanitizers.
#include <time.h>

#include <cstdio>

#include "platform/headless.h"
#include "platform/screen.h"
#include "units/measure/density_map.h"

namespace {
double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
}  // namespace

int main() {
  pk::HeadlessSession session;
  const int maps = 20;
  const double t0 = now_ms();
  for (int i = 0; i < maps; ++i) {
    pk::clear_screen();
    pk::measure::draw_density_area({1, 3, 4, 921});
    pk::measure::draw_density_area({2, 3, 4, 921});
  }
  const double per_map = (now_ms() - t0) / maps;
  std::printf("density map of two areas, 921 dots each: %.1f ms a map (%.3f ms a dot)\n", per_map,
              per_map / (2 * 921));
  return 0;
}
