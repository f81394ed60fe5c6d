// The fixture of every unit's tests: the unit prepared through the dispatch as the main program
// prepares a chosen one, a set played with the learning loop's presets (its orders fixed when a
// test needs them) by a scripted pupil who answers each open answer field, the screen read as the
// pupil sees it, and a PNG of the window for a person to look at. tests/units/test_TESTU.cpp, the
// tests of the model unit, shows it in use:
//
//   class Su10 : public UnitTest {
//    protected:
//     void SetUp() override {
//       UnitTest::SetUp();
//       prepare("SU10");
//     }
//   };
//   TEST_F(Su10, RowOnePasses) {
//     expect_pass({.selection = 1, .fields = 5},
//                 [](int, int) { return keys_for(number_at(2, 8, 6)); });
//   }
//
// The readers of the screen (seen, pixel, colour_at ...) are drill_fixture.h's; the ones here
// read what units show: numbers in a row, the header's question number, the open answer field,
// the box a figure's colour fills, the calculator waiting for an answer. Beside them: what a
// prepared unit and a timed-out run leave, and how a test fixes what a unit draws from: the orders
// (read at each question, so a pupil may set those of the questions to come, or fixed for the
// whole run through RND0) and the generator's next number, found by one search of the
// generator's states.
#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "main/dispatch.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {

// --- Reading what a unit shows ---------------------------------------------------------------

// Cells of a row as the pupil sees them (seen), in half-width characters.
inline std::string half_seen(int row, int column, int cells) {
  return to_half_width(seen(row, column, cells));
}
// The number at the start of those cells (half- or full-width digits, blanks before them).
inline double number_at(int row, int column, int cells) {
  return to_number(half_seen(row, column, cells));
}
// The whole numbers in a stretch of a row, in order.
inline std::vector<int> numbers_in(int row, int column, int cells) {
  const std::string line = half_seen(row, column, cells);
  std::vector<int> out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!isdigit(static_cast<unsigned char>(line[i]))) continue;
    out.push_back(std::atoi(line.c_str() + i));
    while (i + 1 < line.size() && isdigit(static_cast<unsigned char>(line[i + 1]))) ++i;
  }
  return out;
}
// The question number of the header "[5]2/7" at column 1 of row 0 (0 with no header there).
inline int header_question() {
  const std::string h = seen(0, 1, 11);
  if (h.size() < 4 || h[0] != '[' || !isdigit(static_cast<unsigned char>(h[1]))) return 0;
  const size_t bracket = h.find(']');
  return bracket == std::string::npos ? 0 : std::atoi(h.c_str() + bracket + 1);
}
// Where an answer field waits: its cursor mark ("_" or "＿") showing on the text grid, the first
// from the top left.
inline bool open_field(int& column, int& row) {
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 40; ++c) {
      const std::string& t = window_text_cell(c, r).text;
      if ((t == "_" || t == "＿") && seen(r, c, static_cast<int>(t.size())) == t) {
        column = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

// The smallest box around the pixels of colour c in (x, y) w x h; `found` false when there are
// none.
struct Extent {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool found = false;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool operator==(const Extent&) const = default;
  // Grows the box to take in the pixel (px, py).
  void take(int px, int py) {
    if (!found) *this = {px, py, px, py, true};
    x0 = std::min(x0, px);
    x1 = std::max(x1, px);
    y0 = std::min(y0, py);
    y1 = std::max(y1, py);
  }
};
inline Extent extent_of(int c, int x, int y, int w, int h) {
  Extent e;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (pixel(px, py) == c) e.take(px, py);
  return e;
}
inline std::ostream& operator<<(std::ostream& o, const Extent& e) {
  return o << "(" << e.x0 << "," << e.y0 << ")-(" << e.x1 << "," << e.y1 << ")"
           << (e.found ? "" : " none");
}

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

// A number's digits without the sign blank, and typed with Enter.
inline std::string digits(double v) {
  const std::string t = to_text(v);
  return t[0] == ' ' ? t.substr(1) : t;
}
inline std::string keys_for(double v) { return digits(v) + "<Enter>"; }
// A text typed as it stands (a number with its decimals, a calculation) and Enter.
inline std::string typed_keys(const std::string& text) { return text + "<Enter>"; }

// --- What a unit draws from, and what every unit leaves --------------------------------------

// Puts the generator at the first state s (reset_random (s), s = 1, 2 ...) from which `wanted`,
// drawing what the unit will draw, holds; false when none of the first two million does.
inline bool fix_generator(const std::function<bool()>& wanted) {
  for (uint32_t s = 1; s < 2000000; ++s) {
    reset_random(s);
    if (wanted()) {
      reset_random(s);
      return true;
    }
  }
  return false;
}

// Sets element q of the three orders (what question q draws from).
inline void set_orders(int q, int s1, int s2, int s3) {
  shared.Shuffle1[q] = static_cast<int16_t>(s1);
  shared.Shuffle2[q] = static_cast<int16_t>(s2);
  shared.Shuffle3[q] = static_cast<int16_t>(s3);
}

// Puts the generator where random_below(span) + first next gives k.
inline void next_draw_gives(int k, int span, int first) {
  const bool fixed = fix_generator([&] { return random_below(span) + first == k; });
  if (!fixed) ADD_FAILURE() << "no generator state draws " << k;
}

// What the prepare operation of a unit without a challenge leaves for the start screen: its
// title, its eight menu lines, no challenge mark, and its help keyword.
inline void expect_prepared(const std::string& title, const std::vector<std::string>& lines,
                            const std::string& help_key) {
  EXPECT_TEXT(shared.UnitTitle, title);
  ASSERT_EQ(lines.size(), 8u);
  for (int k = 1; k <= 8; ++k) EXPECT_TEXT(shared.MenuLines[k], lines[k - 1]) << k;
  EXPECT_EQ(shared.ChallengeMark, "");
  EXPECT_TEXT(shared.HelpKey, help_key);
}

// The run ended by its time limit at a question head: "時間です" in the message area, the set
// failed, EndStatus "END9".
inline void expect_time_up() {
  EXPECT_TEXT(seen(0, 30), "時間です");
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
}

// --- The fixture -----------------------------------------------------------------------------

// The pupil: given the open answer field's cursor mark (column, row), the keys to type there, as
// a replay script writes them ("12<Enter>", "<Esc>"), in cp932; "" types nothing now (the pupil
// may have scheduled keys with type_at_second).
using Pupil = std::function<std::string(int column, int row)>;

class UnitTest : public DrillTest {
 protected:
  void TearDown() override {
    ClearTestUnits();
    DrillTest::TearDown();
  }
  std::string unit_code() const override { return main_state.CurrentCode; }

  // Prepares unit `code` for learner 5 through the dispatch, as the main program prepares the
  // unit chosen from the contents. A unit of the tests' own (TESTU) is added with AddTestUnit
  // first.
  void prepare(const char* code) {
    main_state.CurrentCode = code;
    PrepareUnit();
    shared.UserNumber = 5;
  }

  // Puts the generator where the run's RND0 (called `calls` times at its start, as the unit
  // does) leaves orders for which `wanted` holds. `wanted` reads shared.Shuffle1 to 3 and may
  // draw the numbers the run draws after RND0. The clock stands still until the run starts, so
  // the run's RND0 gives the same orders.
  void fix_orders(const std::function<bool()>& wanted, int calls = 1) {
    const bool fixed = fix_generator([&] {
      for (int c = 0; c < calls; ++c) RND0(9);
      return wanted();
    });
    if (!fixed) FAIL() << "no generator state gives the orders wanted";
  }

  // The learning loop's presets for a run of set `selection`, on a cleared screen.
  static void preset_run(int selection, int time_limit) {
    shared.Selection = static_cast<int16_t>(selection);
    shared.EndStatus = "";
    shared.RunResult = "合";
    shared.RunStart = static_cast<float>(timer_seconds());
    shared.RunTimeLimit = static_cast<int16_t>(time_limit);
    clear_screen();
  }

  // How a set is played.
  struct Play {
    int time_limit = 900;     // RunTimeLimit, seconds
    bool every_wait = false;  // ask the pupil at every wait for a key, with (-1, -1) when no
                              // field shows (units with key loops of their own: pointers,
                              // dividers), not only at open fields
  };

  // Plays set `selection` as the learning loop runs it: the presets, then RunUnit, the pupil
  // asked whenever the unit waits for a key with nothing typed ahead and a field shows.
  void run_set(int selection, const Pupil& pupil) { run_set(selection, pupil, Play{}); }
  void run_set(int selection, const Pupil& pupil, const Play& play) {
    preset_run(selection, play.time_limit);
    questions.clear();
    fields = 0;
    waits = 0;
    int idle = 0;
    session.backend.on_idle = [this, pupil, play, idle]() mutable {
      if (session.backend.has_scripted_input()) return;  // the pupil is still typing
      if (++idle > 100000) throw ScriptRanDry();
      int column = -1, row = -1;
      const bool field = open_field(column, row);
      if (!field && !play.every_wait) return;  // a pause that reads keys: let it pass
      if (++waits > 2000) throw ScriptRanDry();
      if (field) ++fields;
      const int q = header_question();
      if (questions.empty() || questions.back() != q) questions.push_back(q);
      const std::string keys = pupil(column, row);
      if (!keys.empty()) type(keys);
    };
    RunUnit();
  }

  // A set and the answer fields its pass takes (questions x answers per question).
  struct SetCase {
    int selection;
    int fields;
  };
  // Plays the set with `pupil`: passed, not broken off, and every field met.
  void expect_pass(const SetCase& c, const Pupil& pupil) {
    run_set(c.selection, pupil);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(fields, c.fields);
  }

  // The pupil's keys `seconds` after the field opened: typed then, nothing now.
  std::string after(int seconds, const std::string& keys) {
    type_at_second(seconds, keys);
    return "";
  }

  // The window as a PNG in the test's temporary folder, for a person to look at.
  static void shot(const std::string& name) {
    write_window_png(::testing::TempDir() + name + ".png");
  }

  // A text of a row's screen where the row puts it, read at the first question's field on
  // `field_row` (0: its first field).
  struct ScreenText {
    int selection, field_row;
    int row, column, cells;
    const char* text;
  };
  // Plays each set with `pupil` to a pass; at that field the header reads "[set]1/n", n being
  // cell `set` of the count table `counts`, the text stands where it belongs, and a shot
  // `name` + set is taken.
  void expect_screen_texts(const std::vector<ScreenText>& screens, const std::string& counts,
                           const Pupil& pupil, const std::string& name) {
    for (const ScreenText& s : screens) {
      SCOPED_TRACE(name + std::to_string(s.selection));
      bool looked = false;
      run_set(s.selection, [&](int c, int r) {
        if (!looked && (s.field_row == 0 || r == s.field_row)) {
          looked = true;
          EXPECT_TEXT(seen(0, 1, 8), "[" + std::to_string(s.selection) + "]1/" +
                                         std::to_string(table_cell(counts, s.selection)));
          EXPECT_TEXT(seen(s.row, s.column, s.cells), s.text);
          shot(name + std::to_string(s.selection));
        }
        return pupil(c, r);
      });
      EXPECT_TRUE(looked);
      EXPECT_TEXT(shared.RunResult, "合");  // the screens are of right answers
    }
  }

  std::vector<int> questions;  // the header's question numbers as the pupil met them
  int fields = 0;              // open answer fields the pupil was asked at
  int waits = 0;               // times the pupil was asked
};

}  // namespace pk
