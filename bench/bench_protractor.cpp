// What KAKU4's protractor costs on screen: the full protractor with an answer sector, drawn afresh
// as a reading question draws it, and one step of the key setting (the pointer turned by 5° and
// redrawn with a try list of three), which a held Up key repeats about 30 times a second. Headless
// window; run by hand on an optimised build without the sanitizers. The target for a step is
// well under 5 ms.
#include <time.h>

#include <cstdio>

#include "platform/headless.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "units/geometry/protractor.h"

namespace {
double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
}  // namespace

int main() {
  pk::HeadlessSession session;
  pk::geometry::Protractor pro;
  pro.build();

  const int screens = 200;
  double t0 = now_ms();
  for (int i = 0; i < screens; ++i) {
    pk::fill_box(pk::at(230, 40), pk::at(610, 420), 0);
    pro.draw(pk::geometry::Protractor::Extent::Full);
    pro.answer_sector(5 * (i % 72), pk::geometry::Facing::Upright, 11, 80);
  }
  const double per_screen = (now_ms() - t0) / screens;

  // Three tries at 15°, 30° and 45°, then the pointer turned up and down between 90° and 180°.
  pk::geometry::PointerSetting pointer(pro, pk::geometry::Facing::Upright, 360);
  pointer.reset();
  for (int misses = 0; misses < 3; ++misses) {
    session.backend.queue_keys("\x1e\x1e\x1e\r");  // Up three times, Enter
    pointer.take_keys(misses);
  }
  pointer.angle = 90;
  const int steps = 2000;
  t0 = now_ms();
  for (int i = 0; i < steps; ++i) {
    const int old_angle = pointer.angle;
    pointer.angle = 90 + 5 * (i % 18);
    pointer.redraw(old_angle, 3);
  }
  const double per_step = (now_ms() - t0) / steps;

  std::printf("full protractor with an answer sector: %.3f ms a screen\n", per_screen);
  std::printf("key-setting step with three tries:     %.3f ms a step (target well under 5 ms)\n",
              per_step);
  return per_step < 5.0 ? 0 : 1;
}
