// The numbers TOKEI3's questions are made of, apart from the screen, so that a test can check
// them over every order and level: the conversions of rows 2 to 5, the start time and the
// difference of rows 6 and 7 (drawn again until the time to set lies within the day), and the
// time of row 8.
#pragma once
#include <string>

namespace pk::measure {

// Rows 2 to 5: a of the larger unit and b of the smaller, 60 x a + b in all. Rows 2 and 3 read
// minutes and seconds, rows 4 and 5 hours and minutes.
enum class TimeUnits { MinutesAndSeconds, HoursAndMinutes };
struct Conversion {
  int a = 0;         // 1 to 5
  int b = 0;         // level 1: 0; 2: 30; 3: 0 to 50 in tens; 4: 0 to 59
  std::string unit;  // the larger unit's word
  std::string part;  // the smaller unit's word
};
Conversion conversion(int level, int shuffle1, int shuffle3, TimeUnits units);
// The position of the larger unit's hand: a + b \ 24 for minutes and seconds (the minute hand
// of a stopwatch), 5a + b \ 12 for hours and minutes (the hour hand of a:b).
int elapsed_position(const Conversion& c, TimeUnits units);

// A start time, a difference and the time they make, in minutes after midnight.
struct Shift {
  int start = 0;
  int minutes = 0;
  int target = 0;
};
// Rows 6 and 7: the difference by level from the orders; the start time 100 to 1310 in steps of
// 10 from the generator, drawn again until start + minutes (later) or start - minutes (earlier)
// lies in 0 to 1440.
enum class Shifted { Later, Earlier };
Shift shift_within_day(int level, int shuffle2, int shuffle3, Shifted shifted);
// Row 8: 1 to 4 hours (levels 1 and 3) or 10 to 50 minutes (levels 2 and 4) after (levels 1 and
// 2) or before (levels 3 and 4) `start`.
Shift hours_or_minutes_later(int level, int shuffle2, int start);

}  // namespace pk::measure
