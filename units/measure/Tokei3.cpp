// TOKEI3 "時間と時刻": the 24-hour clock of timetables, minutes and seconds, hours and minutes,
// and times some hours or minutes later or earlier, grade 3.
//
// Rows: 1 gives the hour of a morning or afternoon time on the 24-hour clock; 2 and 4 turn
// minutes and seconds into seconds, hours and minutes into minutes; 3 and 5 the other way (the
// larger unit, then the rest); 6 and 7 set the hands to the time some hours or minutes later or
// earlier than the hands shown; 8 gives the hour and the minutes of such a time. The conversions
// show the time gone by as a navy wedge on the clock and a navy bar in the strip. No challenge
// set.
//
// Departures from the template:
// - the face is drawn once a run (and again in row 8); each question head clears its inside;
// - RetryPrompt is not set, so the hints are worded as the unit run before left it;
// - the fields show in the colour of the question's text (CLE0 only, no set_colour);
// - rows 6 and 7 draw the start time again until the time to set lies within the day (0 to
//   1440 minutes), the range of the hands;
// - after each question TIMER0(3); the run ends without restoring anything.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/measure/clock_face.h"
#include "units/measure/clock_styles.h"
#include "units/measure/tokei3_times.h"

namespace pk {

namespace measure {

// The unit's clock (clock_face.h).
const ClockStyle kTokei3Clock{
    .minute = {1.2, 9},  // lime
    .hour = {0.8, 13},   // yellow
    .erasing = HandErasing::LastPair,
    .hour_first = false,
    .first_step_from = at(200, 100),
    .strip = {.clear_top = 332,
              .clear_right = 639,
              .clear_bottom = 432,
              .left = 10,
              .right = 622,
              .ticks = 11,
              .origin = 10,
              .unit = 51,
              .tick_style = kStyleDotted,
              .label_shift = 0},
    .target = {.apex_y = 401, .base_y = 429, .half_base = 16, .filled = true},
    .answer = {.apex_y = 359, .base_y = 339, .half_base = 12, .filled = false},
    .side_step = 1,
    .up_down_step = 15,
};

}  // namespace measure

namespace {

using measure::Clock;
using measure::ClockPart;
using measure::Hand;

// Questions per set; parts per question.
const std::string kCounts = " 6 7 8 9 6 7 8 9 3 5 6 7 6 7 8 9 3 5 6 7 3 5 6 7 2 3 3 4 4 4 5 5";
const std::string kParts = " 1 1 1 1 1 1 1 1 2 2 2 2 1 1 1 1 2 2 2 2 0 0 0 0 0 0 0 0 2 2 2 2";
constexpr int kRetryLimit = 2;

class Tokei3Run {
 public:
  Tokei3Run(const SetPlace& place, int n) : place_(place), n_(n), clock_(measure::kTokei3Clock) {}

  ClockPart part(int q, bool first);

  int set_minutes = 0;
  Clock& clock() { return clock_; }

 private:
  void bottom_and_header(int q);
  void strip_and_header(int q);
  void conversion_clock();
  void duration_bar(double v);
  ClockPart timetable_hour(int q);
  ClockPart to_smaller_unit();
  ClockPart to_larger_unit(int q);
  ClockPart rest_in_smaller_unit();
  ClockPart set_later_or_earlier(int q);
  ClockPart later_hour(int q);
  ClockPart later_minutes() const;
  measure::TimeUnits units() const {
    return place_.row >= 4 ? measure::TimeUnits::HoursAndMinutes
                           : measure::TimeUnits::MinutesAndSeconds;
  }

  SetPlace place_;
  int n_;
  Clock clock_;
  measure::Conversion c_;  // rows 2 to 5
  int target_ = 0;         // row 8
};

ClockPart Tokei3Run::part(int q, bool first) {
  if (first) {
    c_ = measure::conversion(place_.level, shared.Shuffle1[q], shared.Shuffle3[q], units());
  }
  switch (place_.row) {
    case 1:
      return timetable_hour(q);
    case 2:
    case 4:
      return to_smaller_unit();
    case 3:
    case 5:
      return first ? to_larger_unit(q) : rest_in_smaller_unit();
    case 6:
    case 7:
      return set_later_or_earlier(q);
    default:
      return first ? later_hour(q) : later_minutes();
  }
}

void Tokei3Run::bottom_and_header(int q) {
  clock_.clear_strip();
  NO0(place_.r, place_.level, q, n_);
}

void Tokei3Run::strip_and_header(int q) {
  clock_.clear_strip();
  clock_.draw_strip();
  NO0(place_.r, place_.level, q, n_);
}

ClockPart Tokei3Run::timetable_hour(int q) {
  strip_and_header(q);
  const float t = 10 + random_times(1439);
  const measure::DayHour dh = measure::day_hour(t);
  set_colour(6);
  print_at(0, 2, dh.prefix, to_text(dh.shown), "時 を");
  set_colour(7);
  print_at(0, 5, "時こく表では");
  print_at(2, 7, "→");
  clock_.show(dh.hour, 0);
  clock_.target_marker(dh.hour / 2.0);  // the strip in two-hour steps
  if (q <= 3 - place_.level) {
    set_colour(7);
    clock_.strip_labels(2);
  }
  return measure::typed_part(dh.hour, 6, 7, 2, " 時 ", [](double given) { return given / 2; });
}

// The time gone by, a:b, on the clock: a navy wedge from twelve o'clock to the hand of the larger
// unit, a dotted line up, the hand of the smaller unit, then that of the larger.
void Tokei3Run::conversion_clock() {
  const bool hours = place_.row >= 4;
  const int p = measure::elapsed_position(c_, units());
  const double radius = hours ? 80 : 120;
  draw_circle(at(measure::kCentreX, measure::kCentreY), radius, 2, 1, 0.75,
              measure::hand_index(p + 45) / 60.0, true, 2);
  draw_line(at(measure::kCentreX, measure::kCentreY), step(0, -radius), hours ? 13 : 9,
            kStyleDotted);
  if (hours) {
    clock_.hand(c_.b, measure::kTokei3Clock.minute);
    clock_.hand(p, measure::kTokei3Clock.hour);
  } else {
    clock_.hand(c_.b, Hand{1.2, 15});
    clock_.hand(p, Hand{1.2, 9});
  }
}

// The duration as a navy bar from the strip's start, the strip's box and ticks over it.
void Tokei3Run::duration_bar(double v) {
  fill_box(at(11, 399), at(11 + 51 * v, 361), 2);
  clock_.draw_strip();
}

ClockPart Tokei3Run::to_smaller_unit() {
  clock_.clear_strip();
  conversion_clock();
  set_colour(6);
  locate_cursor(1, 2);
  if (c_.b != 0) {
    print_text(c_.a, c_.unit, c_.b, c_.part, "は", kSemi);
  } else {
    print_text(c_.a, c_.unit, kSemi);
  }
  set_colour(6);
  print_over(1, 5, 8, "なん", c_.part);
  const int right = 60 * c_.a + c_.b;
  duration_bar(right / 60.0);
  return measure::typed_part(right, 8, 5, 3, " " + c_.part + " ",
                             [](double given) { return given / 60; });
}

ClockPart Tokei3Run::to_larger_unit(int q) {
  bottom_and_header(q);
  conversion_clock();
  set_colour(6);
  print_at(1, 2, 60 * c_.a + c_.b, c_.part, "は");
  set_colour(6);
  print_over(1, 4, 8, "なん", c_.unit, "    ");
  duration_bar(c_.a + c_.b / 60.0);
  return measure::typed_part(c_.a, 8, 5, 2, " " + c_.unit + " ",
                             [](double given) { return given; });
}

ClockPart Tokei3Run::rest_in_smaller_unit() {
  if (c_.b == 0) return measure::no_input();  // nothing left over
  set_colour(6);
  print_over(1, 7, 14, "なん", c_.part);
  return measure::typed_part(c_.b, 8, 7, 2, " " + c_.part + " ",
                             [a = c_.a](double given) { return a + given / 60; });
}

ClockPart Tokei3Run::set_later_or_earlier(int q) {
  strip_and_header(q);
  const bool later = place_.row == 6;
  const measure::Shift shift =
      measure::shift_within_day(place_.level, shared.Shuffle2[q], shared.Shuffle3[q],
                                later ? measure::Shifted::Later : measure::Shifted::Earlier);
  const int s = shift.start, d = shift.minutes;
  clock_.reference_hands(s);

  set_colour(7);
  print_at(1, 2, s / 60, "時", measure::minutes_text(s), "の");
  print_at(7, 6, "で");
  set_colour(6);
  locate_cursor(0, 4);
  if (d < 60) {
    print_text(to_text(d), "分", kSemi);
  } else {
    print_text(to_text(d / 60), "時間", kSemi);
    if (d % 60 != 0) print_text(to_text(d % 60), "分", kSemi);
  }
  print_text(later ? "後" : "前", "に", kSemi);
  shared.AnswerColour = 9;
  locate_cursor(2, 6);
  PT0();
  RY0();
  locate_cursor(5, 6);
  PT0();
  DY0();
  set_colour(7);
  print_at(1, 7, "合わせて ");
  shared.AnswerColour = 13;
  PT0();
  RK0();
  set_colour(7);
  print_at(1, 9, "(もどすとき      )");
  shared.AnswerColour = 9;
  locate_cursor(13, 9);
  PT0();
  LY0();
  locate_cursor(16, 9);
  PT0();
  UY0();

  set_minutes = s;  // the pupil's hands start on the reference hands
  clock_.target_marker(shift.target / 120.0);
  return measure::hands_part(shift.target, 1440, [](double given) { return given / 120; });
}

ClockPart Tokei3Run::later_hour(int q) {
  clock_.face();
  strip_and_header(q);
  const int s = static_cast<int>(int_div(500 + random_times(500), 10)) * 10;  // 500 to 1000
  clock_.show(0, s);
  const measure::Shift shift = measure::hours_or_minutes_later(place_.level, shared.Shuffle2[q], s);
  target_ = shift.target;
  const bool in_hours = place_.level % 2 == 1;
  set_colour(7);
  print_at(1, 2, s / 60, "時", measure::minutes_text(s), "の");
  set_colour(6);
  print_at(1, 4, in_hours ? shift.minutes / 60 : shift.minutes, in_hours ? "時" : "分",
           place_.level <= 2 ? "後" : "前", "は");
  set_colour(7);
  print_at(1, 6, "なん時");
  clock_.target_marker(int_div(target_, 60) / 2.0);
  return measure::typed_part(target_ / 60, 9, 6, 2, " 時 ", [](double given) { return given / 2; });
}

ClockPart Tokei3Run::later_minutes() const {
  if (target_ % 60 == 0) return measure::no_input();  // on the hour
  set_colour(7);
  print_at(1, 8, "なん分");
  clock_.target_marker(target_ / 120.0);
  // The hour typed in the first part, which was right.
  return measure::typed_part(target_ % 60, 9, 8, 2, " 分 ", [hour = target_ / 60](double given) {
    return hour / 2.0 + given / 120;
  });
}

// What the tries of a part ended with.
enum class PartEnd { Right, Skipped, GivenUp, Escaped };

// 4 to 7: the tries of one part.
PartEnd take_tries(Tokei3Run& run, const ClockPart& part) {
  if (part.skip) return PartEnd::Skipped;
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      X0LMT(to_text(part.right));
      return PartEnd::GivenUp;
    }
    CLE0();
    const measure::Given given = run.clock().take_answer(part.ask, run.set_minutes);
    if (given.escaped) {
      shared.EndStatus = kEscText;
      return PartEnd::Escaped;
    }
    run.clock().answer_marker(part.marker(given.value));
    if (given.value == part.right) {
      OK0();
      return PartEnd::Right;
    }
    NG0(given.value, part.right);
  }
}

}  // namespace

void TOKEI3T() {
  shared.UnitTitle = "   時 間 と 時 刻";
  shared.MenuLines[1] = "[1] 時こく表では -------";
  shared.MenuLines[2] = "[2] ○分はなん秒 -------";
  shared.MenuLines[3] = "[3] ○秒はなん分 -------";
  shared.MenuLines[4] = "[4] ○時間はなん分------";
  shared.MenuLines[5] = "[5] ○分はなん時間------";
  shared.MenuLines[6] = "[6] ○時間(分)後は------";
  shared.MenuLines[7] = "[7] ○時間(分)前は------";
  shared.MenuLines[8] = "[8] ○から○までは------";
  shared.ChallengeMark = "";
  shared.HelpKey = "時 間 と 時 刻";
}

void TOKEI3M() {
  // 1. Start values, the window blacked out and the face.
  shared.SessionMode = "";
  int q = 1;
  const int sel = shared.Selection;
  int n = table_cell(kCounts, sel);
  const int parts = table_cell(kParts, sel);
  const SetPlace place = set_place(sel);
  shared.RunStart = timer_seconds();
  RND0(9);
  blank_corners(0, 0, 639, 469);
  Tokei3Run run(place, n);
  run.clock().face();

  for (;;) {
    // 2. The question head: the inside of the face and the left side cleared.
    draw_circle(at(measure::kCentreX, measure::kCentreY), 132, 0, 1, 0, 0, true, 0);
    blank_corners(0, 40, 280, 340);
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    int parts_left = parts;
    for (bool first = true;; first = false) {
      // 3. The part head and the part's question.
      NO0(place.r, place.level, q, n);
      const PartEnd end = take_tries(run, run.part(q, first));
      if (end == PartEnd::Escaped) return;
      if (end == PartEnd::GivenUp) break;
      // 8. The next part (none after a part with nothing to ask), or the pause.
      if (end == PartEnd::Skipped) parts_left = 0;
      if (--parts_left > 0) continue;
      wait_ticks(30);
      break;
    }
    // 9. The next question.
    ++q;
    TIMER0(3);
    blank_cells(30, 0, 16);
    if (q > n) break;
  }
}

}  // namespace pk
