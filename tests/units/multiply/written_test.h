// What the tests of the written-multiplication units add to the unit fixture: a pupil who reads
// each question off the screen, works out the answers its steps ask (the test's own table of the
// steps) and types them as each field wants them, the generator fixed for the numbers a run draws,
// and pictures measured by their pixels.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"
#include "units/multiply/written_kit.h"

namespace pk {

using multiply::Entry;

// One answer a question asks: the cell of its field's cursor mark, how it is typed, its value.
struct Ask {
  int column = 0;
  int row = 0;
  Entry entry = Entry::Number;
  long value = 0;
  bool operator==(const Ask&) const = default;
};
// The answers a question asks, in order, from what its first screen shows.
using Steps = std::vector<Ask>;
using StepTable = std::function<Steps()>;

// The keys that type v into a field of that entry: one-key fields take the digit alone, the
// fields typed from the ones take the digits backwards, the others the digits and Enter.
inline std::string keys_in(Entry entry, long v) {
  std::string d = digits(static_cast<double>(v));
  switch (entry) {
    case Entry::Key:
    case Entry::FullWidthKey:
      return d;
    case Entry::OnesFirstDigits:
    case Entry::FullWidthOnesFirst:
      std::reverse(d.begin(), d.end());
      return d + "<Enter>";
    default:
      return d + "<Enter>";
  }
}
// A wrong value for the field that still fits it: a digit one more (9 goes round to 0), a number
// one less (0 becomes 1).
inline long wrong_value(const Ask& a) {
  const bool one_key = a.entry == Entry::Key || a.entry == Entry::FullWidthKey;
  if (one_key) return (a.value + 1) % 10;
  return a.value == 0 ? 1 : a.value - 1;
}

// The generator: its step and the step back.
inline uint32_t generator_step(uint32_t s) { return s * 2058568021u + 1276750819u; }
inline uint32_t generator_step_back(uint32_t s) {
  uint32_t inverse = 2058568021u;  // Newton's iteration for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2 - 2058568021u * inverse;
  return (s - 1276750819u) * inverse;
}

// A number a run draws: floor(random_number x span) + first, which is to come out as `value`.
struct Draw {
  int span;
  int first;
  int value;
};
inline int drawn_from(uint32_t state, const Draw& d) {
  const float x = static_cast<float>(state >> 9) / 8388608.0f;
  return static_cast<int>(std::floor(x * static_cast<double>(d.span))) + d.first;
}
// The generator state that the first draw steps to, so that the draws come out as given.
inline uint32_t state_giving(const std::vector<Draw>& draws) {
  const Draw& d = draws.front();
  const uint32_t from = static_cast<uint32_t>(
      std::max(0.0, (d.value - d.first) / static_cast<double>(d.span) * 8388608.0 - 2));
  for (uint64_t top = from; top < 8388608u; ++top) {
    const uint32_t high = static_cast<uint32_t>(top) << 9;
    if (drawn_from(high, d) > d.value) break;
    if (top == 0 || drawn_from(high, d) != d.value) continue;
    for (uint32_t low = 0; low < 512; ++low) {
      uint32_t s = high | low;
      bool all = true;
      for (size_t i = 1; i < draws.size() && all; ++i) {
        s = generator_step(s);
        all = drawn_from(s, draws[i]) == draws[i].value;
      }
      if (all) return high | low;
    }
  }
  ADD_FAILURE() << "no generator state gives the draws";
  return 1;
}
// The next numbers drawn come out as given (set while the question before waits for a key).
inline void next_draws(const std::vector<Draw>& draws) {
  reset_random(generator_step_back(state_giving(draws)));
}
// The numbers a run draws after its RND0, which seeds the generator with the clock (standing
// still until the run starts) and draws once, come out as given.
inline void draws_after_rnd0(const std::vector<Draw>& draws) {
  const uint32_t t = static_cast<uint32_t>(timer_seconds());
  reset_random(generator_step_back(generator_step_back(state_giving(draws))) ^ t);
}

// The pixels of a part of the window, to tell what was drawn there since.
struct Snapshot {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<int> pixels;
};
inline Snapshot snapshot(int x, int y, int w, int h) {
  Snapshot s{x, y, w, h, {}};
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) s.pixels.push_back(pixel(px, py));
  return s;
}
// The box around the pixels that have turned colour c since the snapshot.
inline Extent drawn_since(const Snapshot& before, int c) {
  Extent e;
  size_t i = 0;
  for (int py = before.y; py < before.y + before.h; ++py) {
    for (int px = before.x; px < before.x + before.w; ++px, ++i) {
      if (pixel(px, py) == c && before.pixels[i] != c) e.take(px, py);
    }
  }
  return e;
}

inline std::ostream& operator<<(std::ostream& o, const Ask& a) {
  return o << "(" << a.column << "," << a.row << ") " << static_cast<int>(a.entry) << " = "
           << a.value;
}

class WrittenTest : public UnitTest {
 protected:
  // When the pupil types a wrong value first: at answer k (from 0) of question q.
  using WrongAt = std::function<bool(int q, int k)>;

  // The pupil: at the first field of each question the table gives the answers the question
  // asks; each field met must be the next of them, and gets its value (or first a wrong one where
  // `wrong` says so). `asked` keeps each question's table, `met` the fields as met.
  Pupil pupil(StepTable table, WrongAt wrong = nullptr) {
    asked.clear();
    met.clear();
    return [this, table, wrong, q = -1, k = 0, retry = false](int column, int row) mutable {
      const int now = header_question();
      if (now != q || asked.empty()) {
        q = now;
        k = 0;
        retry = false;
        asked.push_back(table());
      }
      const Steps& steps = asked.back();
      met.push_back({column, row, Entry::Number, 0});
      if (k >= static_cast<int>(steps.size())) {
        ADD_FAILURE() << "question " << q << " asks more than " << steps.size() << " answers";
        return std::string("<Esc>");
      }
      const Ask& a = steps[k];
      EXPECT_EQ(column, a.column) << "question " << q << " answer " << k << ": " << a;
      EXPECT_EQ(row, a.row) << "question " << q << " answer " << k << ": " << a;
      if (!retry && wrong && wrong(q, k)) {
        retry = true;
        return keys_in(a.entry, wrong_value(a));
      }
      retry = false;
      ++k;
      return keys_in(a.entry, a.value);
    };
  }
  // The answers of every question asked.
  int answers_asked() const {
    int total = 0;
    for (const Steps& s : asked) total += static_cast<int>(s.size());
    return total;
  }

  // Plays the set with the table's pupil: passed, not broken off, every question asked and each
  // of its answers met once.
  void expect_table_pass(int selection, int questions_in_set, StepTable table) {
    SCOPED_TRACE("set " + std::to_string(selection));
    run_set(selection, pupil(table));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(static_cast<int>(asked.size()), questions_in_set);
    EXPECT_EQ(fields, answers_asked());
  }

  // Plays the set with the table's pupil, asked at every wait; `look` sees question 1 at each
  // field before the pupil answers it (k: the fields met before it) and at each pause (k = -1).
  void play_looking(int selection, StepTable table, const std::function<void(int k)>& look,
                    WrongAt wrong = nullptr) {
    const Pupil answers = pupil(table, wrong);
    run_set(selection,
            [&, answers](int c, int r) {
              if (look && header_question() == 1) look(c < 0 ? -1 : static_cast<int>(met.size()));
              return c < 0 ? std::string() : answers(c, r);
            },
            {.every_wait = true});
  }
  // Every set of the unit passes with the table of its row (`table_of` a selection's table);
  // `counts` is the unit's count table.
  void expect_every_set_passes(const std::string& counts,
                               const std::function<StepTable(int)>& table_of) {
    for (int sel = 1; sel <= 32; ++sel)
      expect_table_pass(sel, table_cell(counts, sel), table_of(sel));
  }

  // The pupil answers right, each answer 20 seconds after the field opens, under a limit of 30
  // seconds: the time is looked at only at a question's head, so a question begun is finished
  // (question 2 of one-answer questions is still asked), and the next head ends the set.
  void expect_time_up(int selection, StepTable table, size_t questions = 2) {
    run_set(selection,
            [&, answers = pupil(table)](int c, int r) mutable {
              type_at_second(20, answers(c, r));
              return std::string();
            },
            {.time_limit = 30});
    EXPECT_EQ(asked.size(), questions);
    pk::expect_time_up();
  }
  // Esc in the field of answer k of the first question ends the run at once, broken off.
  void expect_esc_ends(int selection, StepTable table, size_t k) {
    run_set(selection, [&, k, answers = pupil(table)](int c, int r) mutable {
      return met.size() == k ? std::string("<Esc>") : answers(c, r);
    });
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_TEXT(shared.RunResult, "合");
  }

  std::vector<Steps> asked;  // each question's answers, as the table gave them
  std::vector<Ask> met;      // the fields as met (cells only)
};

}  // namespace pk
