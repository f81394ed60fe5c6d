// The place-value drills SU1000 "1000までのすう" and SU10000 "10000までの数", grade 2: twins by
// design, one run of questions of one or more steps, each step a field answered as a number (or
// nothing to answer), misses counted over all the steps of a question. The units give their
// questions; what tells the two runs apart is a PlaceDrill. Their number-line questions (rows 6
// to 8) are here too.
#pragma once
#include <functional>
#include <string>

#include "drill_common/pkw.h"
#include "units/numbers/number_line.h"

namespace pk::numbers {

// One step of a question, as the unit builds it: `{.right = v, .column = 24, .row = 2, ...}`.
struct PlaceStep {
  bool answer = true;  // false: nothing to answer (the unit's step word)
  double right = 0;
  int column = 0;
  int row = 0;
  int length = 0;
  bool full_width = false;                           // IN0Z instead of IN0
  std::function<void(double)> mark = [](double) {};  // draws the typed value
};

// What tells the two runs apart, one field a difference; each unit fills it with designated
// initialisers.
struct PlaceDrill {
  const std::string& counts;  // questions per set
  const std::string& steps;   // steps per question; 0 is one answer
  int order_size;             // RND0's n
  bool order_first;           // RND0 before RunStart is set, not after
  int last_failing_row;       // a failed question ends the set in the rows up to this one
  bool head_once;             // NO0 once a question, the message strip printed blank at every step
                              // (otherwise NO0 and the strip blanked at every step)
  bool pause_after_nothing;   // a last step with nothing to answer still takes the 30-tick pause
  Praise praise;              // how a right answer is acknowledged
  bool pause_between;         // TIMER0(3) between questions
};

// Row 6's question: a < b < c printed from (10, 2) in an order drawn at random, marked on the
// number line, and the prompt for the largest.
void three_on_the_line(const NumberLine& line, int a, int b, int c);

// Whether the zoomed picture of rows 7 and 8 boxes the place of the number asked for.
enum class AnswerBox { Hidden, Shown };

// What tells the number-line questions of rows 7 and 8 apart.
struct LineQuestions {
  const NumberLine& line;
  int scale;           // the numbers are multiples of it
  int length;          // the answer field's width
  int reading_colour;  // text colour of the reading prompt
  int colour;          // text colour of the other prompts (-1 leaves it)
  void (*zoom)(int value, int level, AnswerBox box);  // draws the zoomed picture
};

// Rows 7 and 8: reading the zoomed number line (rows 7 at levels 1 and 2), or the number 100 or 10
// more or less than a given number or, in row 8 at levels 3 and 4, a marked one. Odd levels draw a
// multiple of 10 x scale from 100 x scale to 890 x scale, even ones a multiple of scale from 100 x
// scale to 899 x scale.
PlaceStep number_line_step(const SetPlace& place, const LineQuestions& questions);

// Runs the set Selection: start(place, q) at every question head, then step(k) builds step k.
void place_drill(const PlaceDrill& drill, const std::function<void(const SetPlace&, int)>& start,
                 const std::function<PlaceStep(int)>& step);

}  // namespace pk::numbers
