// The analogue clock of the three clock units TOKEI1 (grade 1), TOKEI2 (grade 2) and TOKEI3
// (grade 3): the face on the right of the screen, its hands, the strip of hours under it with the
// marker of the right time below and the pupil's markers above, and the arrow-key loop that sets
// the hands. The geometry is one; what differs between the units (hand lengths and colours, how a
// moved hand is erased, the strip's scale and labels, how the markers are filled, the key steps)
// is a ClockStyle that each unit's file fills.
//
// Hand positions are minute positions 0 to 59 (0 twelve o'clock, 15 three o'clock), read modulo
// 60 whatever the arithmetic gives: the units ask for p - 1 and p - 5 at 0, and 5 x 24.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/painter.h"

namespace pk::measure {

// How far a hand at each position reaches right and down: roughly 100 x the sine of 6° x p, but
// not exactly (45 holds -99 where 15 holds 100). The hand at p ends at (T[p], T[p + 45]) x scale
// from the centre.
extern const std::array<int, 60> kHandTable;

constexpr double kCentreX = 440;
constexpr double kCentreY = 180;

// Position p modulo 60, never negative.
int hand_index(long p);
// The hands of h:m (h may be 0 with m the minutes since twelve o'clock): the minute hand at
// m MOD 60, the hour hand at 5h + m \ 12, one position every 12 minutes.
int minute_position(long h, long m);
int hour_position(long h, long m);

struct Hand {
  double scale = 1;  // 1.3: 130 pixels at the quarter positions
  int colour = 15;
};

// How a hand that moves is erased (an erasing line is the hand drawn in black).
enum class HandErasing {
  Neighbours,  // each hand drawn anew erases the positions beside it
  LastPair,    // before a pair is set anew: both hands at twelve, then the pair drawn last
};

// The strip of hours: a grey box from (left, 360) to (right, 400) with blue ticks from y 361 to
// 399 at x = origin + unit x k, k = 1 to ticks; a value v on it lies at origin + unit x v.
struct StripStyle {
  double clear_top = 340;    // the area cleared to black before the strip is drawn: (0, clear_top)
  double clear_right = 620;  // to (clear_right, clear_bottom)
  double clear_bottom = 428;
  double left = 20;
  double right = 620;
  int ticks = 12;
  double origin = 8;
  double unit = 48;
  int tick_style = kStyleSolid;
  int label_shift = -1;  // label k stands at cell (3k + label_shift, 11)
};

// A triangle at x on the strip: its apex at (x, apex_y), its base half_base to either side at
// base_y. Filled, it takes the window's drawing colour (white) inside its coloured edge.
struct MarkerStyle {
  double apex_y = 400;
  double base_y = 424;
  double half_base = 16;
  bool filled = false;
};

struct ClockStyle {
  Hand minute;
  Hand hour;
  HandErasing erasing = HandErasing::Neighbours;
  bool hour_first = false;  // a shown time draws the hour hand before the minute hand
  // With LastPair: where the erasing lines of the first key step over reference hands start
  // (the centre otherwise), so that the reference hands stay.
  Point first_step_from = at(kCentreX, kCentreY);
  StripStyle strip;
  MarkerStyle target;     // the right time, under the strip, outlined in yellow
  MarkerStyle answer;     // the pupil's answer, over the strip, in 2 x AnswerColour + 1
  int side_step = 1;      // minutes of a Right (+) or Left (-) key
  int up_down_step = 15;  // minutes of a Down (+) or Up (-) key
};

// How a hand setting ended.
enum class Setting { Entered, Escaped };

// What one part of a clock question asks: a typed answer in an IN0 field, or the hands set.
struct Ask {
  bool hands = false;  // the hands are set with the arrow keys (no field)
  int column = 0;      // the field
  int row = 0;
  int length = 2;
  std::string unit;  // printed after the typed answer
  int top = 1440;    // the hands: the latest time they may show, in minutes after twelve
};
// Where the pupil's marker stands on the strip for a value given; empty: no marker.
using Marker = std::function<double(double given)>;
// One part: its right value and what it asks, or nothing to ask (the unit's step word: the
// question goes on without input).
struct ClockPart {
  bool skip = false;
  int right = 0;
  Ask ask;
  Marker marker;
};
ClockPart typed_part(int right, int column, int row, int length, const std::string& unit,
                     Marker marker);
ClockPart hands_part(int right, int top, Marker marker);
ClockPart no_input();
// The value an answer gives (to_number of the typed text, or the minutes the hands show) and
// whether the pupil pressed Esc.
struct Given {
  double value = 0;
  bool escaped = false;
};

// A time of day, t minutes after midnight with its fraction, as the morning and afternoon
// questions read it: the hour H of the 24-hour clock from t rounded (0 to 24), and the words of
// the 12-hour clock ("ごぜん" before 720, "ごご" from 720, with H or H - 12).
struct DayHour {
  std::string prefix;
  int shown = 0;
  int hour = 0;
};
DayHour day_hour(float t);
// The minutes of a start time s (minutes after midnight) as its line shows them after the hour:
// empty on the hour, else to_text(s MOD 60) and "分".
std::string minutes_text(int s);

// One run's clock. What it keeps between drawings: the pair drawn last (LastPair) and whether
// the next key step is the first over reference hands.
class Clock {
 public:
  explicit Clock(const ClockStyle& style) : style_(style) {}

  // The face: a grey ring of radius 142 about the centre, 60 blue rings of radius 2 and 12 white
  // rings of radius 4 at radius 136 (6.28 a turn), all outlines. Nothing is cleared first.
  void face() const;
  // A hand at position p from `from` (the centre by default), in its colour or erased.
  void hand(long p, const Hand& h) const;
  void hand_from(Point from, long p, const Hand& h) const;
  void erase(long p, const Hand& h) const;

  // The hands of h:m on a face cleared for them. Neighbours: each hand erases its first
  // neighbours (the hour hand p - 1, the minute hand p - 1 and p + 1); LastPair: the pair is
  // remembered.
  void show(long h, long m);
  // The hands of a setting question, `minutes` after twelve o'clock, minute hand first.
  void start_setting(long minutes);
  // The hands of a start time that stay on the face while the pupil sets a pair away from them
  // (LastPair): the pupil's pair starts on them, and remembers twelve o'clock.
  void reference_hands(long minutes);
  // The hands moved to `minutes` after a key step.
  void move_to(long minutes);

  // Reads keys until Enter or Esc: Right and Left step `minutes` by side_step, Down and Up by
  // up_down_step, within 0 to `top`; a step that would leave that range changes nothing, and
  // every other key is ignored. The hands follow each step.
  Setting take_keys(int& minutes, int top);
  // The pupil's answer to a part: the field read, or the hands set from `minutes` (which they
  // leave where the pupil left them).
  Given take_answer(const Ask& ask, int& minutes);

  // The strip area cleared; the box and ticks drawn (no clearing, over what stands there).
  void clear_strip() const;
  void draw_strip() const;
  // The labels: `step` x k at cell (3k + label_shift, 11), k = 1 to ticks, as numbers (with their
  // blanks), in the text colour in force.
  void strip_labels(int step) const;
  double strip_x(double v) const;
  void target_marker(double v) const;
  void answer_marker(double v) const;

 private:
  void draw_pair(long minute_p, long hour_p);

  const ClockStyle& style_;
  long minute_p_ = 0;  // the pair drawn last
  long hour_p_ = 0;
  bool over_reference_ = false;
};

}  // namespace pk::measure
