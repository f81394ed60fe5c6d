// What the clock units' hands cost on screen: one key step of the hand setting (the hands erased
// and drawn anew) for each unit's clock, which a held arrow key repeats about 30 times a second,
// and a clock question's drawing (the area cleared, the face, the hands, the strip and its
// markers). Headless window; run by hand on an optimised build without the sanitizers. The target
// for a step is well under 5 ms. The processor time while the hands wait for a key is measured
// beside the answer field's by bench_window.
#include <time.h>

#include <cstdio>

#include "drill_common/shapes.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "units/measure/clock_styles.h"

namespace {
double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
}  // namespace

int main() {
  pk::HeadlessSession session;
  double worst_step = 0;
  const struct {
    const char* name;
    const pk::measure::ClockStyle* style;
    int step;
  } clocks[] = {{"TOKEI1", &pk::measure::kTokei1Clock, 5},
                {"TOKEI2", &pk::measure::kTokei2Clock, 1},
                {"TOKEI3", &pk::measure::kTokei3Clock, 1}};
  for (const auto& c : clocks) {
    pk::measure::Clock clock(*c.style);
    const int screens = 500;
    double t0 = now_ms();
    for (int i = 0; i < screens; ++i) {
      pk::blank_corners(294, 34, 584, 324);
      clock.face();
      clock.show(i % 12, 30);
      clock.clear_strip();
      clock.draw_strip();
      clock.strip_labels(1);
      clock.target_marker(i % 12);
      clock.answer_marker(i % 12 + 0.5);
    }
    const double per_screen = (now_ms() - t0) / screens;

    clock.start_setting(0);
    const int steps = 20000;
    t0 = now_ms();
    int minutes = 0;
    for (int i = 0; i < steps; ++i) {
      minutes = (minutes + c.step) % 720;
      clock.move_to(minutes);
    }
    const double per_step = (now_ms() - t0) / steps;
    if (per_step > worst_step) worst_step = per_step;
    std::printf("%s: a question's clock and strip %.3f ms, a hand step %.4f ms\n", c.name,
                per_screen, per_step);
  }
  std::printf("worst hand step: %.4f ms (target well under 5 ms)\n", worst_step);
  return worst_step < 5.0 ? 0 : 1;
}
