// The boards of JYOU34 "２けたのかけ算(2)", which its step engine (Jyou34.cpp) runs: the
// partial-product board of rows 1 to 3 (six one-digit products against an area diagram), the
// column board of rows 4 to 6, the mental method of row 7 (a two-digit number times a digit beside
// ten-blocks and unit sticks) and the mental practice grid of row 8.
#pragma once
#include <memory>

#include "drill_common/pkw.h"
#include "units/multiply/written_kit.h"

namespace pk::multiply {

// How a question goes on once a step routine has drawn its step.
enum class StepMarker {
  None,            // the field of the step follows
  NextQuestion,    // "TUGI": the question is finished; the next one at once
  NextAfterPause,  // "TG": the question is finished; the next one after the short pause
};

// What the engine and a board's step routine hand each other.
struct BoardStep {
  int question = 1;  // the question number, from 1
  int step = 0;      // 0 while a new question is to be drawn, then the step asked
  StepMarker marker = StepMarker::None;
  double right = 0;  // what the step's field must receive
  AnswerField field;
};

// A board: drawn step by step, and every typed answer drawn into its picture.
class Jyou34Board {
 public:
  virtual ~Jyou34Board() = default;
  // Draws the step of s.step (0: a new question, which then asks its first step), and sets the
  // right value and field of the answer that follows, or a marker with step 0 when the question
  // needs no further answer. A step with nothing to ask goes on with the next in the same call.
  virtual void step(BoardStep& s) = 0;
  // The typed value drawn into the picture after an answer of `step`, right or wrong, with the
  // misses of the question before it was judged. The engine sets pen width 2 around it.
  virtual void answer_picture(double /*typed*/, int /*step*/, int /*misses*/) {}
};

// The board of a set's menu row; `count` is the set's number of questions (for the header).
std::unique_ptr<Jyou34Board> jyou34_board(const SetPlace& place, int count);

}  // namespace pk::multiply
