#include "units/measure/tokei3_times.h"

#include "platform/numbers.h"
#include "platform/random.h"

namespace pk::measure {

Conversion conversion(int level, int shuffle1, int shuffle3, TimeUnits units) {
  const bool hours = units == TimeUnits::HoursAndMinutes;
  Conversion c;
  c.a = shuffle1 % 5 + 1;
  if (level == 2) c.b = 30;
  if (level == 3) c.b = 10 * (shuffle1 % 6);
  if (level == 4) c.b = shuffle1 * shuffle3 % 60;
  c.unit = hours ? "時間" : "分";
  c.part = hours ? "分" : "秒";
  return c;
}

int elapsed_position(const Conversion& c, TimeUnits units) {
  return units == TimeUnits::HoursAndMinutes ? 5 * c.a + c.b / 12 : c.a + c.b / 24;
}

Shift shift_within_day(int level, int shuffle2, int shuffle3, Shifted shifted) {
  const bool later = shifted == Shifted::Later;
  Shift s;
  if (level == 1) {
    s.minutes = (shuffle2 % 4 + 1) * 60;  // 1 to 4 hours
  } else if (level <= 3) {
    s.minutes = (shuffle2 + shuffle3) * 10;  // 20 to 180
  } else {
    s.minutes = shuffle2 * shuffle3 % 240 + 30;  // 31 to 111
  }
  // The start and the difference come apart, so a time outside the day (which the hands cannot
  // show) is possible: such a start is drawn again.
  do {
    s.start = static_cast<int>(int_div(100 + random_times(1219), 10)) * 10;
    s.target = later ? s.start + s.minutes : s.start - s.minutes;
  } while (s.target < 0 || s.target > 1440);
  return s;
}

Shift hours_or_minutes_later(int level, int shuffle2, int start) {
  Shift s;
  s.start = start;
  s.minutes = level % 2 == 1 ? (shuffle2 % 4 + 1) * 60 : (shuffle2 % 5 + 1) * 10;
  s.target = level <= 2 ? start + s.minutes : start - s.minutes;
  return s;
}

}  // namespace pk::measure
