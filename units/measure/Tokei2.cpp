// TOKEI2 "とけい (２年)": reading hours and minutes, setting the clock, morning and afternoon and
// the 24-hour clock, and the time some minutes or hours later or earlier, grade 2.
//
// Rows: 1 and 2 read the hour, then the minutes (on the hour or half past; any minute); 3 sets
// the hands to a time of the 12-hour clock; 4 gives the hour of a morning or afternoon time on the
// 24-hour clock; 5 sets the hands to a morning or afternoon time, or to a time of the 24-hour
// clock; 6 sets them to the time some minutes later or earlier than the hands shown; 7 and 8 do
// the same with minutes or hours, then ask that time's hour (24-hour clock) and minutes. The
// strip under the clock counts 12 hours (rows 1 to 3) or 24 in steps of two. No challenge set.
//
// Departures from the template:
// - RetryPrompt is 0 at each question head and 1 from the first hand setting on, so typed rows
//   hint "大きい"/"小さい" and show the answer, the rest "もう いちど" and " まちがい ";
// - the picture sheet is put below the window (ZU0) at the start of every run;
// - the start minutes of rows 6 to 8 are shown at (2,13); row 3 may ask 0時 at level 1;
// - after each question wait_ticks(30) and no TIMER0; the run ends without restoring anything.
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

namespace pk {

namespace measure {

// The unit's clock (clock_face.h).
const ClockStyle kTokei2Clock{
    .minute = {1.3, 9},  // lime
    .hour = {0.8, 13},   // yellow
    .erasing = HandErasing::LastPair,
    .hour_first = false,
    .first_step_from = at(400, 200),
    .strip = {.clear_top = 340,
              .clear_right = 620,
              .clear_bottom = 428,
              .left = 8,
              .right = 620,
              .ticks = 12,
              .origin = 8,
              .unit = 48,
              .tick_style = kStyleDotted,
              .label_shift = -1},
    .target = {.apex_y = 400, .base_y = 424, .half_base = 16, .filled = true},
    .answer = {.apex_y = 360, .base_y = 340, .half_base = 12, .filled = false},
    .side_step = 1,
    .up_down_step = 15,
};

}  // namespace measure

namespace {

using measure::Clock;
using measure::ClockPart;

// Questions per set; parts per question, counted down to choose each part's question.
const std::string kCounts = " 6 7 8 9 6 7 8 9 3 5 6 7 6 7 8 9 3 5 6 7 3 5 6 7 2 3 3 4 2 3 3 4";
const std::string kParts = " 2 2 2 2 2 2 2 2 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 3 3 3 3 3 3 3 3";
constexpr int kRetryLimit = 2;

class Tokei2Run {
 public:
  Tokei2Run(const SetPlace& place, int n) : place_(place), n_(n), clock_(measure::kTokei2Clock) {}

  // The question of the part; parts_left counts down from the set's parts.
  ClockPart part(int q, int parts_left);

  int set_minutes = 0;
  Clock& clock() { return clock_; }

 private:
  void common_preparation(int q);
  void target_marker(double v, int q, int label_step, int label_colour);
  void setting_screen(const std::string& prefix, int h, const std::string& minutes_text);
  ClockPart reading(int q);
  ClockPart reading_minutes();
  ClockPart twelve_hour_setting(int q);
  ClockPart day_hour(int q);
  ClockPart day_setting(int q);
  ClockPart later_or_earlier(int q);
  ClockPart later_hour();
  ClockPart later_minutes() const;

  SetPlace place_;
  int n_;
  Clock clock_;
  int h_ = 0;  // rows 1 and 2: the time shown
  int m_ = 0;
  int d_ = 0;  // rows 6 to 8: the difference, its words and the time asked
  std::string words_;
  int target_ = 0;
};

ClockPart Tokei2Run::part(int q, int parts_left) {
  switch (place_.row) {
    case 1:
    case 2:
      return parts_left == 2 ? reading(q) : reading_minutes();
    case 3:
      return twelve_hour_setting(q);
    case 4:
      return day_hour(q);
    case 5:
      return day_setting(q);
    default:
      if (place_.row == 6 || parts_left == 3) return later_or_earlier(q);
      return parts_left == 2 ? later_hour() : later_minutes();
  }
}

// The first part of every question: the left side and the clock area cleared, the face, the
// header and the bare strip.
void Tokei2Run::common_preparation(int q) {
  blank_corners(0, 99, 296, 330);
  blank_corners(296, 33, 592, 330);
  clock_.face();
  NO0(place_.r, place_.level, q, n_);
  clock_.clear_strip();
  clock_.draw_strip();
  blank_cells(1, 6, 8);
  blank_cells(8, 7, 8);
}

// The right time under the strip, the labels with it for the first questions of the lower levels
// (q <= 3 - level), then text colour 7.
void Tokei2Run::target_marker(double v, int q, int label_step, int label_colour) {
  clock_.target_marker(v);
  if (q <= 3 - place_.level) {
    set_colour(label_colour);
    clock_.strip_labels(label_step);
  }
  set_colour(7);
}

// "合わせて " and the Enter key on `row`, and the keys that turn the hands back on row 9.
void enter_and_back_keys(int row) {
  set_colour(7);
  print_at(1, row, "合わせて ");
  shared.AnswerColour = 13;
  PT0();
  RK0();
  set_colour(7);
  print_at(1, 9, "(もどすとき      )");
  shared.AnswerColour = 9;
  shared.GlyphX = 208;
  shared.GlyphY = 297;
  LY0();
  shared.GlyphX = 248;
  UY0();
}

// Rows 3 and 5: the time to set on row 2, the keys that set it, the hands at twelve o'clock.
void Tokei2Run::setting_screen(const std::string& prefix, int h, const std::string& minutes_text) {
  set_colour(7);
  print_at(7, 4, "で");
  blank_cells(0, 2, 18);
  set_colour(6);
  print_at(0, 2, prefix, to_text(h), "時", minutes_text, "に");
  shared.AnswerColour = 9;
  shared.GlyphX = 20;
  shared.GlyphY = 132;
  RY0();
  shared.GlyphX = 68;
  DY0();
  enter_and_back_keys(6);
  set_minutes = 0;
  clock_.start_setting(0);
}

ClockPart Tokei2Run::reading(int q) {
  blank_cells(1, 7, 6);
  common_preparation(q);
  blank_cells(1, 3, 14);
  set_colour(6);
  print_at(1, 3, "なん時");
  const int s1 = shared.Shuffle1[q];
  const int level = place_.level;
  if (place_.row == 1) {
    m_ = level == 1 ? 0 : level == 4 ? 30 : s1 % 2 == 1 ? 30 : 0;
  } else {
    m_ = level <= 2 ? 10 * (s1 % 6) : s1 * shared.Shuffle3[q] % 60;
  }
  h_ = s1 + 1;  // 2 to 10
  clock_.show(h_, m_);
  target_marker(h_ + m_ / 60.0, q, 1, 6);
  return measure::typed_part(h_, 10, 3, 2, " 時 ", [](double given) { return given; });
}

ClockPart Tokei2Run::reading_minutes() {
  if (m_ == 0) return measure::no_input();  // on the hour: no minutes asked
  set_colour(4);
  print_at(1, 7, "なん分");
  // The hour typed in the first part, which was right.
  return measure::typed_part(m_, 10, 7, 2, " 分",
                             [h = h_](double given) { return h + given / 60; });
}

ClockPart Tokei2Run::twelve_hour_setting(int q) {
  common_preparation(q);
  const int t = shared.Shuffle2[q] + shared.Shuffle3[q] + shared.Shuffle1[q];  // 3 to 27
  const int a = t % 23 + 1;                                                    // 1 to 23
  int h = a / 2;                                                               // 0 to 11
  int target = 60 * h;
  std::string minutes_text;
  if (place_.level == 2) {
    target = 30 * a;
    if (a % 2 == 1) minutes_text = "はん";
  } else if (place_.level >= 3) {
    target = random_below(709) + 10;  // 10 to 718
    h = target / 60;
    minutes_text = to_text(target % 60) + "分";
  }
  setting_screen("", h, minutes_text);
  target_marker(target / 60.0, q, 1, 7);
  return measure::hands_part(target, 720, [](double given) { return given / 60; });
}

ClockPart Tokei2Run::day_hour(int q) {
  common_preparation(q);
  const float t = 10 + random_times(1439);
  const measure::DayHour dh = measure::day_hour(t);
  blank_cells(0, 2, 14);
  set_colour(6);
  print_at(0, 2, dh.prefix, to_text(dh.shown), "時 を   ");
  set_colour(7);
  print_at(0, 5, "24時で言うと");
  print_at(2, 7, "→");
  clock_.show(dh.hour, 0);
  target_marker(dh.hour / 2.0, q, 2, 7);
  return measure::typed_part(dh.hour, 6, 7, 2, " 時 ", [](double given) { return given / 2; });
}

ClockPart Tokei2Run::day_setting(int q) {
  common_preparation(q);
  const int target = random_below(1429) + 10;  // 10 to 1438
  int h = target / 60;
  const std::string minutes_text = to_text(target % 60) + "分";
  std::string prefix;
  if (place_.level <= 2) {
    prefix = target < 720 ? "ごぜん" : "ごご";
    if (target >= 720) h -= 12;
  }
  setting_screen(prefix, h, minutes_text);
  target_marker(target / 120.0, q, 2, 7);
  return measure::hands_part(target, 1440, [](double given) { return given / 120; });
}

ClockPart Tokei2Run::later_or_earlier(int q) {
  common_preparation(q);
  const bool hours = place_.row == 8;
  int s = 0;
  if (hours) {
    s = static_cast<int>(int_div(400 + random_times(600), 10)) * 10;  // 400 to 1000
    d_ = shared.Shuffle3[q] % 6 + 1;                                  // 1 to 6 hours
  } else {
    s = static_cast<int>(int_div(random_below(1219) + 100, 10)) * 10;  // 100 to 1310
    d_ = shared.Shuffle3[q] * 10;                                      // 10 to 90
  }
  const int minutes = hours ? 60 * d_ : d_;
  clock_.reference_hands(s);
  // Level 1 always later, level 2 always earlier, levels 3 and 4 as the order has it.
  if (place_.level <= 2) shared.Shuffle2[q] = static_cast<int16_t>(place_.level);
  const bool later = shared.Shuffle2[q] % 2 == 1;
  target_ = later ? s + minutes : s - minutes;  // 10 to 1400
  words_ = hours ? (later ? "時間ご" : "時間まえ") : (later ? "分ご" : "分まえ");

  locate_cursor(2, 13);
  print_text(s);
  blank_cells(1, 2, 20);
  set_colour(7);
  print_at(1, 2, s / 60, "時", measure::minutes_text(s), "の");
  print_at(7, 6, "で");
  set_colour(6);
  print_at(1, 4, to_text(d_), words_, "に");
  shared.AnswerColour = 9;
  shared.GlyphX = 20;
  shared.GlyphY = 198;
  RY0();
  locate_cursor(4, 6);
  PT0();
  DY0();
  enter_and_back_keys(7);

  set_minutes = s;  // the pupil's hands start on the reference hands
  target_marker(target_ / 120.0, q, 2, 7);
  return measure::hands_part(target_, 1440, [](double given) { return given / 120; });
}

ClockPart Tokei2Run::later_hour() {
  blank_corners(0, 99, 296, 330);
  blank_cells(1, 9, 20);
  set_colour(7);
  print_at(1, 9, "[24時で言うと]");
  set_colour(6);
  print_at(1, 4, to_text(d_), words_, "は");
  blank_cells(1, 6, 14);
  set_colour(6);
  print_at(1, 6, "なん時");
  return measure::typed_part(target_ / 60, 10, 6, 2, " 時", {});
}

ClockPart Tokei2Run::later_minutes() const {
  const int minutes = target_ % 60;
  if (minutes == 0) return measure::no_input();  // on the hour
  set_colour(4);
  print_at(1, 8, "なん分");
  return measure::typed_part(minutes, 10, 8, 2, " 分", {});
}

// What the tries of a part ended with.
enum class PartEnd { Right, Skipped, GivenUp, Escaped };

// 4 to 7: the tries of one part.
PartEnd take_tries(Tokei2Run& run, const ClockPart& part) {
  if (part.skip) return PartEnd::Skipped;
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      X0LMT(to_text(part.right));
      return PartEnd::GivenUp;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    const measure::Given given = run.clock().take_answer(part.ask, run.set_minutes);
    if (part.ask.hands) shared.RetryPrompt = 1;  // for the rest of the question
    if (given.escaped) {
      shared.EndStatus = kEscText;
      return PartEnd::Escaped;
    }
    if (part.marker) run.clock().answer_marker(part.marker(given.value));
    if (given.value == part.right) {
      OK0();
      return PartEnd::Right;
    }
    NG0(given.value, part.right);
  }
}

}  // namespace

void TOKEI2T() {
  shared.UnitTitle = "   と け い (２年)";
  shared.MenuLines[1] = "[1] な  ん  時  --------";
  shared.MenuLines[2] = "[2] な  ん  時  (分) ---";
  shared.MenuLines[3] = "[3] 時こく合わせ (1) ---";
  shared.MenuLines[4] = "[4] ご ぜ ん,  ご ご ---";
  shared.MenuLines[5] = "[5] 時こく合わせ (2) ---";
  shared.MenuLines[6] = "[6] 時 間  合 わ せ  ---";
  shared.MenuLines[7] = "[7] ○  分 す る と  ---";
  shared.MenuLines[8] = "[8] ○ 時 間 すると  ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "   と け い (２年)";
}

void TOKEI2M() {
  // 1. Start values, the window blacked out and the picture sheet below it.
  shared.SessionMode = "";
  int q = 1;
  const int sel = shared.Selection;
  int n = table_cell(kCounts, sel);
  const int parts = table_cell(kParts, sel);
  int left = n;
  const SetPlace place = set_place(sel);
  shared.RunStart = timer_seconds();
  RND0(9);
  blank_corners(0, 0, 639, 469);
  ZU0();
  Tokei2Run run(place, n);

  for (;;) {
    // 2. The question head.
    shared.MissCount = 0;
    int parts_left = parts;
    shared.RetryPrompt = 0;
    if (run_ends_at_head()) break;
    NO0(place.r, place.level, q, n);
    blank_cells(20, 0, 20);
    for (;;) {
      // 3. The part head and the part's question.
      NO0(place.r, place.level, q, n);
      const PartEnd end = take_tries(run, run.part(q, parts_left));
      if (end == PartEnd::Escaped) return;
      if (end != PartEnd::Right) break;  // no input left, or given up
      // 8. The next part, or the pause after the question.
      if (--parts_left > 0) continue;
      wait_ticks(30);
      break;
    }
    // 9. The next question.
    ++q;
    --left;
    wait_ticks(30);
    blank_cells(30, 0, 20);
    if (left <= 0) break;
  }
}

}  // namespace pk
