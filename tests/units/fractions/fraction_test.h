// What the fraction units' tests share: the prepare texts, the generator put where a set's first
// question draws the operands a case wants, the extent of a colour on the window, and a pupil
// that answers a queue of keys, one entry per wait.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"

namespace pk {

// What a unit's prepare operation leaves for the start screen.
inline void expect_prepared(const std::string& title, const std::vector<std::string>& lines,
                            const std::string& help_key) {
  EXPECT_TEXT(shared.UnitTitle, title);
  ASSERT_EQ(lines.size(), 8u);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_TEXT(shared.MenuLines[i], lines[i - 1]);
    EXPECT_LE(shared.MenuLines[i].size(), 24u);
  }
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, help_key);
}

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

// The smallest box around the pixels of colour c in (x, y) w x h.
struct Extent {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool found = false;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};
inline Extent extent_of(int c, int x, int y, int w, int h) {
  Extent e;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      if (pixel(px, py) != c) continue;
      if (!e.found) e = {px, py, px, py, true};
      e.x0 = std::min(e.x0, px);
      e.x1 = std::max(e.x1, px);
      e.y0 = std::min(e.y0, py);
      e.y1 = std::max(e.y1, py);
    }
  }
  return e;
}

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
};

}  // namespace pk
