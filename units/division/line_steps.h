// What JYO41 "わり算のきまり" and JYO42 "わり算の考え方" share: a question asked as lines of
// text, each with its answer field after it.
#pragma once
#include <string>

#include "drill_common/pkw.h"

namespace pk::division {

constexpr int kRetryLimit = 2;  // the third miss of a question gives it up

// A whole number's digits, without the sign blank.
std::string digits_of(long v);

// One field of a question: its line from (column, row), the field one cell after it (one cell
// wider than the answer), the unit text after an accepted answer.
struct LineStep {
  std::string text{};
  int column = 4;
  int row = 2;
  long right = 0;
  std::string unit{};
  int field_column() const;
  int field_length() const;
  // Where the next text of the same row may start: after the field and a blank.
  int after() const;
};

// The step's line in text colour `colour` (not printed again where it is shown already), then its
// answer cycle: a whole number compared by value, OK0 for a right one; MissCount is the question's.
enum class StepLine { Printed, AlreadyShown };
Answer ask_step(const LineStep& step, int colour, StepLine line = StepLine::Printed);

}  // namespace pk::division
