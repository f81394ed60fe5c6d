// TOKEI1 "(とけい１年)": reading an analogue clock on the hour and at half past, and setting its
// hands, grade 1.
//
// Rows: 1 to 3 read the hour, the hours rising, falling or shuffled (the strip's labels show for
// the first questions of the lower levels); 4 to 6 half past, the hour and then the minutes (6 is
// on the hour or half past at random, and on the hour asks no minutes); 7 and 8 set the hands
// with the arrow keys, in steps of five minutes, to an hour or to an hour or half past. The clock
// (clock_face.h) stands on the right, the strip of twelve hours under it with the yellow marker of
// the right hour; every answer adds the pupil's marker over the strip. No challenge set.
//
// Departures from the template:
// - RND0(10); RetryPrompt is not set, so the hints are worded as the unit run before left it;
// - a right answer gets the chime alone (PIPO0); the message area keeps what stood there;
// - the third miss of a question, both parts counted together, shows " まちがい" itself (no
//   X0LMT and no answer), pauses half a second and fails the set;
// - the pupil's marker is drawn also after Esc; after each question TIMER0(3); the run ends
//   without restoring anything.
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
const ClockStyle kTokei1Clock{
    .minute = {1.3, 9},  // lime
    .hour = {0.8, 13},   // yellow
    .erasing = HandErasing::Neighbours,
    .hour_first = true,
    .strip = {.clear_top = 340,
              .clear_right = 620,
              .clear_bottom = 428,
              .left = 20,
              .right = 620,
              .ticks = 12,
              .origin = 8,
              .unit = 48,
              .tick_style = kStyleSolid,
              .label_shift = -1},
    .target = {.apex_y = 400, .base_y = 424, .half_base = 16, .filled = false},
    .answer = {.apex_y = 360, .base_y = 340, .half_base = 12, .filled = true},
    .side_step = 5,
    .up_down_step = 5,  // Up as Left, Down as Right
};

}  // namespace measure

namespace {

using measure::Clock;
using measure::ClockPart;

// Questions per set; parts per question (2: the hour and the minutes); the first hour of the
// rising and falling rows, a table of 16 cells read for sets 1 to 16 only.
const std::string kCounts = " 6 6 6 6 6 6 6 6 6 7 8 9 4 5 5 6 3 4 5 6 4 5 6 7 4 5 5 6 5 6 6 7";
const std::string kParts = " 0 0 0 0 0 0 0 0 0 0 0 0 2 2 2 2 2 2 2 2 2 2 2 2 0 0 0 0 0 0 0 0";
const std::string kHourOffsets = " 0 2 4 5 5 4 2 0 0 0 0 0 2 5 5 0";
constexpr int kRetryLimit = 2;
constexpr int kTop = 720;  // the hands go round once

// What the parts of one question ask: the reading of rows 1 to 6 (and its minutes), the setting
// of rows 7 and 8.
class Tokei1Run {
 public:
  Tokei1Run(const SetPlace& place, int n, int offset)
      : place_(place), n_(n), offset_(offset), clock_(measure::kTokei1Clock) {}

  ClockPart first_part(int q, int left);
  ClockPart minutes_part() const;

  int set_minutes = 0;
  Clock& clock() { return clock_; }

 private:
  void clock_and_header(int q);
  ClockPart reading(int q, int left);
  ClockPart setting(int q);

  SetPlace place_;
  int n_;
  int offset_;
  Clock clock_;
  int h_ = 0;  // the time shown
  int m_ = 0;
};

// Clears the clock area, draws the face and the header again.
void Tokei1Run::clock_and_header(int q) {
  blank_corners(294, 34, 584, 324);
  clock_.face();
  NO0(place_.r, place_.level, q, n_);
}

void hide_labels() { blank_corners(40, 366, 610, 394); }

ClockPart Tokei1Run::first_part(int q, int left) {
  return place_.row >= 7 ? setting(q) : reading(q, left);
}

ClockPart Tokei1Run::reading(int q, int left) {
  clock_and_header(q);
  set_colour(6);
  print_over(1, 3, 14, "なんじ");
  clock_.clear_strip();
  clock_.draw_strip();
  clock_.strip_labels(1);
  blank_cells(1, 6, 8);
  blank_cells(8, 7, 8);

  const int row = place_.row;
  const int level = place_.level;
  const int shuffled = shared.Shuffle1[q] + 1;  // 2 to 11 and distinct
  m_ = row >= 4 && row <= 5 ? 30 : 0;
  if (row == 6 && random_below(2) == 0) m_ = 30;
  if (row == 1 || (row == 4 && level <= 2)) {
    h_ = q + offset_;
  } else if (row == 2 || row == 4) {
    h_ = left + offset_;  // left counts this question, so the hours fall to offset + 1
  } else {
    h_ = shuffled;
  }
  clock_.show(h_, m_);

  if (q > 4 - level || row >= 4) hide_labels();
  clock_.target_marker(h_);  // the hour's tick, also at half past
  return measure::typed_part(h_, 10, 3, 2, " じ ", [](double given) { return given; });
}

ClockPart Tokei1Run::minutes_part() const {
  if (m_ == 0) return measure::no_input();  // on the hour: no minutes asked
  set_colour(6);
  print_at(1, 6, "なんふん");
  // The hour typed in the first part, which was right.
  return measure::typed_part(m_, 8, 7, 2, " ぷん ",
                             [h = h_](double given) { return h + given / 60; });
}

ClockPart Tokei1Run::setting(int q) {
  clock_and_header(q);
  clock_.clear_strip();
  clock_.draw_strip();
  clock_.strip_labels(1);
  blank_cells(1, 6, 8);
  blank_cells(8, 7, 8);
  shared.GlyphX = 30;
  shared.GlyphY = 64;
  RY0();  // white, as AnswerColour is 15

  const int t = shared.Shuffle2[q] + shared.Shuffle3[q] + shared.Shuffle1[q];  // 3 to 30
  const int a = t % 21 + 3;                                                    // 3 to 23
  const int h = a / 2;                                                         // 1 to 11
  const bool half_past = place_.row == 8 && a % 2 == 1;
  const int target = place_.row == 7 ? 60 * h : 30 * a;
  set_colour(6);
  print_over(4, 2, 16, "で", to_text(h), "じ", half_past ? "はん" : "", "に ");
  print_at(1, 5, "あわせて ");
  PT0();
  RK0();
  set_colour(7);
  print_at(1, 9, "(もどすとき →   )");
  shared.GlyphX = 248;
  shared.GlyphY = 296;
  LY0();

  set_minutes = 0;
  clock_.start_setting(0);
  hide_labels();
  clock_.target_marker(target / 60.0);
  return measure::hands_part(target, kTop, [](double given) { return given / 60; });
}

// What the tries of a part ended with.
enum class PartEnd { Right, Skipped, Failed, Escaped };

// 5 to 8: the tries of one part.
PartEnd take_tries(Tokei1Run& run, const ClockPart& part) {
  if (part.skip) return PartEnd::Skipped;
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      blank_cells(30, 0, 10);
      print_at(30, 0, " まちがい");
      TIMER0(5);
      shared.RunResult = kFailed;
      return PartEnd::Failed;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    const measure::Given given = run.clock().take_answer(part.ask, run.set_minutes);
    run.clock().answer_marker(part.marker(given.value));
    if (given.escaped) {
      shared.TypedText = kEscText;
      shared.EndStatus = kEscText;
      return PartEnd::Escaped;
    }
    if (given.value == part.right) {
      PIPO0();
      return PartEnd::Right;
    }
    NG0(given.value, part.right);
  }
}

}  // namespace

void TOKEI1T() {
  shared.UnitTitle = "   と け い (１年)";
  shared.MenuLines[1] = "[1] な ん じ (1) -------";
  shared.MenuLines[2] = "[2] な ん じ (2) -------";
  shared.MenuLines[3] = "[3] な ん じ (3) -------";
  shared.MenuLines[4] = "[4] なんじはん (1) -----";
  shared.MenuLines[5] = "[5] なんじはん (2) -----";
  shared.MenuLines[6] = "[6] なんじはん (3) -----";
  shared.MenuLines[7] = "[7] とけいあわせ(1) ----";
  shared.MenuLines[8] = "[8] とけいあわせ(2) ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "と け い (１年)";
}

void TOKEI1M() {
  // 1. Start values.
  const int sel = shared.Selection;
  int q = 1;
  shared.SessionMode = "";
  int n = table_cell(kCounts, sel);
  const int parts = table_cell(kParts, sel);
  const int offset = sel < 17 ? table_cell(kHourOffsets, sel) : 0;
  int left = n;
  shared.RunResult = kPassed;
  const SetPlace place = set_place(sel);
  clear_screen();
  shared.RunStart = timer_seconds();
  RND0(10);
  Tokei1Run run(place, n, offset);

  for (;;) {
    // 2, 3. The question head.
    if (run_ends_at_head()) break;
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    int parts_left = parts;
    shared.AnswerColour = 15;
    for (bool first = true;; first = false) {
      // 4. The part head and the part's question.
      blank_cells(20, 0, 20);
      const ClockPart part = first ? run.first_part(q, left) : run.minutes_part();
      const PartEnd end = take_tries(run, part);
      if (end == PartEnd::Escaped) return;
      if (end == PartEnd::Failed) break;
      // 9. The next part, or the pause after the question.
      if (--parts_left > 0) continue;
      wait_ticks(30);
      break;
    }
    // 10. The next question.
    ++q;
    --left;
    TIMER0(3);
    blank_cells(30, 0, 16);
    if (left <= 0) break;
  }
}

}  // namespace pk
