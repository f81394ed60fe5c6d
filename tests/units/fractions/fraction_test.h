// What the fraction units' tests share: the prepare texts, the generator put where a set's first
// question draws the operands a case wants, the extent of a colour on the window, and a pupil
// that answers a queue of keys, one entry per wait.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"

namespace pk {

// Puts the generator where the run's RND0(9) (at the clock as it stands) leaves orders for which
// `wanted` holds; false when no state up to `tries` gives them.
inline bool seed_where(const std::function<bool()>& wanted, uint32_t tries = 200000) {
  for (uint32_t s = 1; s < tries; ++s) {
    reset_random(s);
    RND0(9);
    if (wanted()) {
      reset_random(s);
      return true;
    }
  }
  return false;
}

// A key written n times.
inline std::string times(int n, const std::string& key) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}

// A pupil who answers each field (column, row) of a question once, at its first wait (a unit's
// own key loop waits at (-1, -1)): with `first` in question 1 when it is given, else with
// `keys`; waits it has answered already pass.
struct OncePupil {
  std::function<std::string(int, int)> keys;
  std::function<std::string(int, int)> first;
  std::set<std::tuple<int, int, int>> answered;
  std::string operator()(int column, int row) {
    const int q = header_question();
    if (q == 0) return "";
    if (!answered.insert({q, column, row}).second) return "";
    if (q == 1 && first) return first(column, row);
    return keys(column, row);
  }
};

// A pupil who types the queued entries one at a time, at each wait it is asked at, and then Esc.
struct KeyQueue {
  std::deque<std::string> keys;
  std::string operator()(int, int) {
    if (keys.empty()) return "<Esc>";
    std::string k = keys.front();
    keys.pop_front();
    return k;
  }
};

// The units' fixture: a set played as the learning loop plays it, whose set prompt leaves the set
// number in TypedText (so an Esc of the set before does not linger there).
class FractionTest : public UnitTest {
 protected:
  void play(int selection, const Pupil& pupil, const Play& how = {}) {
    shared.TypedText = digits(selection);
    run_set(selection, pupil, how);
  }

  // A set, the questions it asks, and the name of a PNG of its last screen ("" none).
  struct PassCase {
    int selection;
    int questions;
    std::string shot;
  };
  // Each set played to a pass by a fresh pupil: not broken off, every question asked, the run
  // ending in white text.
  void expect_passes(const std::vector<PassCase>& sets, const std::function<Pupil()>& pupil,
                     const Play& how = {}) {
    for (const PassCase& c : sets) {
      SCOPED_TRACE(c.selection);
      play(c.selection, pupil(), how);
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), c.questions);
      EXPECT_EQ(window().text_colour, 7);
      if (!c.shot.empty()) shot(c.shot);
    }
  }
};

}  // namespace pk
