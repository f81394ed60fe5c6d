#include "units/division/line_steps.h"

#include "drill_common/cells.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk::division {

std::string digits_of(long v) { return to_text(v).substr(1); }

int LineStep::field_column() const { return column + text_length(text) + 1; }
int LineStep::field_length() const { return text_length(digits_of(right)) + 1; }
int LineStep::after() const { return field_column() + field_length() + 1; }

Answer ask_step(const LineStep& step, int colour, StepLine line) {
  set_colour(colour);
  if (line == StepLine::Printed) print_at(step.column, step.row, step.text);
  return answer_cycle(
      kRetryLimit, to_text(step.right),
      [&] { IN0(step.field_column(), step.row, step.field_length(), step.unit); },
      [&] { return judge_number(static_cast<double>(step.right)); });
}

}  // namespace pk::division
