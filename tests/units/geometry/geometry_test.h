// What the geometry units' tests share: typed numbers and the calculator's field (the extents of a
// colour and the ways a test fixes what a unit draws from are unit_test.h's).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"

namespace pk {

// A number typed as it is (with its decimals) and Enter.
inline std::string typed_keys(const std::string& number) { return number + "<Enter>"; }

// Where the calculator waits for a new answer: its title, which every start of IN0C shows, over a
// display at 0 and an empty calculation line; (column, row) is the display's first cell.
inline bool fresh_calculator(int& column, int& row) {
  const std::string title = " [ 電  卓 ]";
  for (int r = 0; r < 12; ++r) {
    const size_t at = window_text_row(r).find(title.substr(1));
    if (at == std::string::npos || at == 0) continue;
    const int c = static_cast<int>(at) - 1;
    if (seen(r, c, 12) != title || seen(r + 2, c, 12) != "") continue;
    if (number_at(r + 1, c, 12) != 0) continue;
    column = c;
    row = r + 1;
    return true;
  }
  return false;
}

// The tests of the units that answer on the calculator, which shows no field mark: the pupil is
// asked whenever a fresh calculator waits (`answers` counts those), and `pause`, when given, at
// every other wait for a key (a pause that a key would end: it should not type).
class CalculatorUnitTest : public UnitTest {
 protected:
  void run_calculator_set(int selection, const Pupil& pupil, Play play = {},
                          const std::function<void()>& pause = nullptr) {
    answers = 0;
    play.every_wait = true;
    run_set(
        selection,
        [this, pupil, pause](int, int) {
          int column = 0, row = 0;
          if (!fresh_calculator(column, row)) {
            if (pause) pause();
            return std::string();
          }
          ++answers;
          return pupil(column, row);
        },
        play);
  }
  // Plays the set with `pupil`: passed, not broken off, and `count` answers given.
  void expect_calculator_pass(int selection, int count, const Pupil& pupil) {
    run_calculator_set(selection, pupil);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(answers, count);
  }
  // Each set (selection, answers) passed by a pupil of its own, the run ending in white text.
  void expect_calculator_passes(const std::vector<std::pair<int, int>>& sets,
                                const std::function<Pupil()>& pupil) {
    for (const auto& [selection, count] : sets) {
      SCOPED_TRACE(selection);
      expect_calculator_pass(selection, count, pupil());
      EXPECT_EQ(window().text_colour, 7);
    }
  }
  int answers = 0;
};

}  // namespace pk
