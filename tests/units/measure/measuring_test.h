// What the tests of the units that measure on drawn rulers, cups and dials add to the unit
// fixture: the generator put where a run's first question draws what a case needs, and the
// orders set for the questions to come.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"

namespace pk {

// Puts the generator where a run started now draws, at its first question, what `wanted` accepts:
// the run's RND0(order_size), then the question's reseed from the clock (for the units that
// reseed), then `wanted`'s draws. The clock stands still from here to the run's first question.
inline void fix_first_draws(int order_size, const std::function<bool()>& wanted,
                            bool reseeded = true) {
  for (uint32_t s = 1; s < 50000000; ++s) {
    reset_random(s);
    RND0(order_size);
    if (reseeded) seed_random(timer_seconds());
    if (wanted()) {
      reset_random(s);
      return;
    }
  }
  FAIL() << "no generator state draws what the case wants";
}

// Element q of Shuffle1, what question q reads (a pupil sets those of the questions to come).
inline void set_order(int q, int value) { shared.Shuffle1[q] = static_cast<int16_t>(value); }

// The whole numbers in a text, in order.
inline std::vector<int> whole_numbers(const std::string& text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isdigit(static_cast<unsigned char>(text[i]))) continue;
    out.push_back(std::atoi(text.c_str() + i));
    while (i + 1 < text.size() && isdigit(static_cast<unsigned char>(text[i + 1]))) ++i;
  }
  return out;
}

// The two lengths the length units compare on row 4, "(1) 57 mm,  (2) 6 cm 5 mm", in the smaller
// unit, of which `per_larger` make one of the larger.
inline std::vector<int> two_lengths(int per_larger) {
  const std::string line = half_seen(4, 4, 36);
  const size_t second = line.find("(2)");
  std::vector<int> out;
  for (const std::string& half : {line.substr(3, second - 3), line.substr(second + 3)}) {
    const std::vector<int> v = whole_numbers(half);
    out.push_back(v.size() == 1 ? v[0] : per_larger * v[0] + v[1]);
  }
  return out;
}

class MeasuringTest : public UnitTest {
 protected:
  // Esc at the set's first field: the run broken off, the set not failed.
  void expect_broken_off(int selection) {
    run_set(selection, [](int, int) { return std::string("<Esc>"); });
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_TEXT(shared.RunResult, kPassed);
  }
  // The pupil answers question 1 right but 20 seconds after its field opens, under a limit of 10
  // seconds: the next question's head ends the run with the time up.
  void expect_time_up(int selection, const Pupil& right) {
    run_set(selection,
            [this, right](int c, int r) {
              type_at_second(20, right(c, r));
              return std::string();
            },
            {.time_limit = 10});
    EXPECT_EQ(questions, (std::vector<int>{1}));
    EXPECT_TEXT(seen(0, 30), "時間です");
    EXPECT_TEXT(shared.RunResult, kFailed);
    EXPECT_EQ(shared.EndStatus, kEndTimeUp);
  }
};

}  // namespace pk
