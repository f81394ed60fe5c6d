// What the tests of the ratio, expression and graph units add to the unit fixture: a pupil for the
// answer entries that show no "_" (the calculator, the units' own key loops), who types only once
// the unit really waits for keys.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "tests/units/unit_test.h"

namespace pk {

class RatioTest : public UnitTest {
 protected:
  // A pupil asked at every wait for a key (column -1 where no "_" shows) who answers only once
  // the unit polls for keys twice in a row without a pause: a key typed into TIMER0's pause would
  // be used up by it.
  Pupil settled(Pupil p) {
    return [this, p, last = int64_t{-1000}](int c, int r) mutable {
      const int64_t now = session.clock.local_ms();
      const bool waiting = now - last <= 10;
      last = now;
      if (!waiting) return std::string();
      last = -1000;
      return p(c, r);
    };
  }
  static constexpr Play kEveryWait{.every_wait = true};
  // The same with the time limit of `seconds`.
  static Play every_wait_within(int seconds) { return {.time_limit = seconds, .every_wait = true}; }

  // The pupil answers right, every answer 20 seconds after the unit asks, under a limit of 30
  // seconds: the head of question 3 ends the set with the time up. `key_loop`: the unit reads
  // its answers without a "_" (the pupil is settled and asked at every wait).
  void expect_slow_answers_time_out(int selection, const Pupil& right, bool key_loop = false) {
    const Pupil later = [&](int c, int r) { return after(20, right(c, r)); };
    run_set(selection, key_loop ? settled(later) : later,
            {.time_limit = 30, .every_wait = key_loop});
    EXPECT_EQ(questions, (std::vector<int>{1, 2}));
    EXPECT_EQ(shared.EndStatus, kEndTimeUp);
    EXPECT_TEXT(shared.RunResult, "不");
  }
};

}  // namespace pk
