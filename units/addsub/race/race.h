// The race practice and the one-minute challenge of the grade-1 units KA11, GEN11, GEN12, KA12
// and KAGEN1: one race and one challenge list, with every place, size and rule in which the units
// differ given as a value record of the unit's own (RaceTrack, QuestionArea, ChallengeLine).
// The units' run loops call these steps where each unit places them; the loops, the
// questions and the answer steps stay in the units.
//
// The race (menu rows 7 and 8): the red car of the picture sheet "ZU" drives from the left towards
// a teal post with a red flag as the pupil answers right, while SEC0 grows the 120-second bar
// under the track (SessionMode "CAR"). The challenge (set 33): questions written one under another
// in four columns of ten, the right answers counted against BestScore for a minute.
#pragma once
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "units/addsub/box.h"

namespace pk::addsub {

// A Box that draws nothing: the units without that part.
constexpr Box kNoBox{};

// The picture sheet "ZU" in a bitmap of the run's own.
void load_picture_sheet(Bitmap& sheet);

// The area a question screen clears, and the dotted blue outline drawn after (a frame, or the
// line over the race track when it is flat; kNoBox none); a solid green line under the track
// where the unit draws one.
struct QuestionArea {
  Box cleared;
  Box outline = kNoBox;
  Box ground = kNoBox;
};
void clear_question_area(const QuestionArea& area);

// The car's x is x0 + run x the share of the race done.
constexpr int kCarToLeft = -1;  // a car strip that ends at the car: x2 of car_strip

// Where a unit's race stands and how its car moves.
struct RaceTrack {
  Box post;           // the teal post, filled
  Box flag;           // the red flag at the post's top, filled
  bool car_at_start;  // the car shown at (20, car_y), 68 x 68, when the race starts
  double car_x0;      // the car's x before the first right answer
  double car_run;     // how far it moves to the finish
  int car_y;          // the car's top
  int car_piece;      // the side of the car's square piece at (42, 43) of the sheet
  int car_size;       // the side it is drawn at (stretched from the piece)
  Box car_strip;      // blanked before the car is drawn again (x2 kCarToLeft: up to the car)
};

class Race {
 public:
  Race(const RaceTrack& track, const Bitmap& sheet) : track_(track), sheet_(sheet) {}
  // The first question: SessionMode "CAR", the post, the flag and the car at the start.
  void start() const;
  // The car at its share (0 to 1) of the run; at question q of `count`, the set's last, or later
  // the set is passed again ("合"), so a race that reaches its count right ends passed.
  void move_car(double share_done, int q, int count) const;
  // The car of the races whose questions take three steps (KA12, GEN12), at the start of every
  // step of question q: the share of the steps done, `right` questions done and three less
  // `steps_left` of this one, in a race of `count`; a question failed part-way gives its steps
  // back.
  void move_step_car(int right, int steps_left, int q, int count) const;

 private:
  const RaceTrack& track_;
  const Bitmap& sheet_;
};

// How a unit writes its challenge questions.
struct ChallengeLine {
  const char* tmpl;       // print_using template of the two numbers and "="
  int sign_x;             // the sign's left pixel, right of the column's x
  int sign_y;             // its stroke's pixel row, below the question row's top
  int minus_width;        // the minus stroke: its width less one
  int minus_height;       // and its height less one (0: a line)
  int field_offset;       // the answer field's first cell, right of the column
  bool digits_only;       // IN0G, digits pushed in from the right, instead of IN0
  Box list_clear;         // cleared before questions 1, 41 and 81 (kNoBox: written over)
  bool seconds_shown;     // "[" the seconds left "]" at (30, 0) before each field
  Praise praise;          // the sound of a right answer
  bool esc_without_best;  // a learner's challenge that sets no new best ends "esc"
};

// The EndStatus of a challenge that ended without a new best, where the unit ends it so.
inline const std::string kEndNoNewBest = "esc";

// Where challenge question c (from 1) stands: ten to a column, in columns 0, 10, 20 and 30 on rows
// 2 to 11, and from question 41 on (and again from 81) from the top of column 0 again.
struct ListPlace {
  int column;
  int row;
};
ListPlace challenge_place(int c);

// A challenge question: two numbers and the sign between them, and the answer.
struct ChallengeQuestion {
  int first = 0;
  int second = 0;
  bool minus = false;
  int right = 0;
};

// The list of one challenge run and its score.
class ChallengeList {
 public:
  explicit ChallengeList(const ChallengeLine& line) : line_(line) {}
  // At a question head: once the minute is over, "［時間です］", and for a learner the score shown,
  // BestScore raised and EndStatus "RF0S" ("esc" where the unit ends so without a new best).
  // True when the run is to end.
  bool time_up();
  // The last question of the list answered within the minute: the end as at the minute, without
  // "［時間です］" (a challenge is no set that could be passed).
  void ran_out();
  // The next question in its place, under the record line, and its answer field; the answer
  // cycle with the unit's praise. Answer::Right scores.
  Answer ask(const ChallengeQuestion& q);
  int score() const { return score_; }

 private:
  enum class Ending { TimeUp, ListDone };
  void settle(Ending ending);
  void field() const;

  const ChallengeLine& line_;
  int c_ = 0;  // questions placed
  int score_ = 0;
  ListPlace place_{0, 0};
};

// The pairs of numbers a challenge asks, in a shuffled order; question c asks entry c, so the
// entry 0 is never asked.
struct Pair {
  int a;
  int b;
};
// The 66 pairs with a + b at most 10 (a ascending, then b), shuffled by swapping every entry with
// one of the entries 1 to 65.
std::vector<Pair> pairs_to_ten();
// The 121 pairs of 0 to 10 (entry 11a + b), shuffled by swapping every entry with any entry.
std::vector<Pair> pairs_of_ten();

}  // namespace pk::addsub
