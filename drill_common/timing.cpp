// The run's time limit (T0LMT) and the once-a-second timer display of the timed modes (SEC0).
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// The clock second SEC0 last acted in; SEC0 runs on every key poll, so all calls but the first in
// a second stop at this comparison.
int last_second = 0;

// The timed modes with a growing bar: where it starts, how high it is, how many pixels a second
// it grows, after how many seconds the mode ends, and the run result it ends with.
struct BarMode {
  const std::string& mode;
  int x, y, height, pixels_per_second, end_seconds;
  const std::string& result;
};
const BarMode kBarModes[] = {
    {kSessionCar, 80, 406, 4, 4, 120, kFailed},
    {kSessionCarMinute, 60, 181, 2, 8, 60, kFailed},
    {kSessionGrid, 80, 406, 4, 2, 240, kPassed},
};

// The countdown at column 34 of row 1. The answer field that is waiting keeps its text colour
// and print position.
void countdown(long seconds) {
  Window& w = window();
  const int colour = w.text_colour;
  const double x = w.pen_x;
  const double y = w.pen_y;
  locate_cursor(34, 1);
  BOX0(6, 0);
  set_colour(6);
  print_text(pkw_detail::plain_number(seconds) + "秒", kSemi);
  set_colour(colour);
  move_pen(at(x, y));
}

}  // namespace

void reset_SEC0() { last_second = 0; }

void T0LMT() {
  const double elapsed = timer_seconds() - shared.RunStart;
  if (elapsed < shared.RunTimeLimit) return;
  set_colour(2);
  // The message area blanked first: a hint or a given-up answer may still stand there.
  locate_cursor(30, 0);
  BOX0(10, 0);
  print_text("時間です");
  shared.RunResult = kFailed;
  shared.EndStatus = kEndTimeUp;
}

void SEC0() {
  const int now = timer_seconds();
  if (now == last_second) return;
  last_second = now;
  std::string& mode = shared.SessionMode;
  if (mode.empty() || mode == kSessionOver) return;
  const long elapsed = now < shared.RunStart ? 0 : round_whole(now - shared.RunStart);
  for (const BarMode& b : kBarModes) {
    if (mode != b.mode) continue;
    if (elapsed > b.end_seconds) {
      mode = kSessionOver;
      shared.RunResult = b.result;
    } else {
      // Drawn whole from its left end each second; nothing erases it during the run.
      pkw_detail::fill_pixels(b.x, b.y, static_cast<int>(b.pixels_per_second * elapsed), b.height,
                              11);
    }
    return;
  }
  const long left = shared.RunTimeLimit - elapsed;
  if (mode == kSessionChallenge && left < 0) {
    mode = kSessionOver;
    return;
  }
  if (elapsed != 0) countdown(left);
}

}  // namespace pk
