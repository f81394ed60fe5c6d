// The question and step loop of units that ask a question one digit at a time (the column
// units): each step draws what it shows and either asks one digit in a one-key field or passes
// on with a marker, and the misses of all the steps of a question count together.
#pragma once
#include <functional>
#include <string>

#include "drill_common/pkw.h"

namespace pk {

// The step markers: the question is finished, the step is finished without a digit (the run's
// end is kEndTimeUp).
inline const std::string kNextQuestion = "TUGI";
inline const std::string kNextStep = "JUMP";

// The cell of a step's one-key field.
struct StepField {
  int column = 0;
  int row = 0;
};

// One step of a question: it sets a marker, or asks the digit `expected` at `field`.
struct Step {
  std::string marker;
  int expected = 0;
  StepField field;
};
// A step that asks nothing.
inline Step marker_step(const std::string& marker) {
  Step s;
  s.marker = marker;
  return s;
}

// The loop: question q from 1 while `more(q)`; at its head the unit's `head_ends` tests (the time
// limit among them) may end the run, then MissCount 0 and the header; the steps run from `steps`
// down to 1. A digit is given up after the third miss of the question (X0LMT with its text, " 7");
// otherwise it is read with IN0SZ, Esc ends the run, `typed` reacts to it before it is judged,
// and it is praised, or NG0 counts the miss and `missed` adds the unit's hint before the same
// digit is asked again. `after` ends every question.
struct StepRun {
  SetPlace place;
  int questions = 0;  // n, shown in the header
  int steps = 0;
  std::function<bool(int q)> more;
  std::function<bool()> head_ends;
  std::function<Step(int counter, int q)> step;
  std::function<void(int typed, int expected)> typed = [](int, int) {};
  std::function<void(int typed, int expected)> missed = [](int, int) {};
  Praise praise = Praise::PIPO0;
  std::function<void()> after = [] {};
};
// True when the questions ran out; false when the run ended at a head, a step or Esc.
bool run_steps(const StepRun& run);

}  // namespace pk
