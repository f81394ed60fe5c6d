#include "drill_common/step_run.h"

#include "platform/numbers.h"
#include "state/shared_state.h"

namespace pk {

bool run_steps(const StepRun& run) {
  for (int q = 1; run.more(q); ++q) {
    if (run.head_ends()) return false;
    shared.MissCount = 0;
    NO0(run.place.r, run.place.level, q, run.questions);
    for (int counter = run.steps; counter > 0; --counter) {
      const Step s = run.step(counter, q);
      if (s.marker == kNextQuestion) break;
      if (s.marker == kEndTimeUp) return false;
      if (s.marker == kNextStep) continue;
      const Answer answer = answer_cycle(
          2, to_text(s.expected), [&s] { IN0SZ(s.field.column, s.field.row, ""); },
          [&] {
            const Judgement j = judge_number(s.expected);
            run.typed(static_cast<int>(j.given), s.expected);
            return j;
          },
          run.praise,
          [&] { run.missed(static_cast<int>(to_number(shared.TypedText)), s.expected); });
      if (answer == Answer::Escaped) return false;
      if (answer == Answer::GivenUp) break;
    }
    run.after();
  }
  return true;
}

}  // namespace pk
