// What the number-unit tests share: a unit chosen through the dispatch, a set played as the
// learning loop plays it, and a scripted pupil who reads each question off the screen (text and
// pixels) and types at every open answer field.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "main/dispatch.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "state/main_state.h"
#include "tests/drill_common/drill_fixture.h"
#include "tests/drill_common/unit_run.h"
#include "tests/units/numbers/screen_reading.h"

namespace pk {

class NumberUnitTest : public DrillTest {
 protected:
  // Prepares unit `code` as the main program does when it is chosen.
  void choose(const char* code) { prepare_unit(code); }

  // The pupil: called at each open answer field (its cursor mark at (column, row)) with nothing
  // typed ahead; returns the keys to type ("" types nothing).
  using Pupil = std::function<std::string(int column, int row)>;

  // Plays set `selection` as the learning loop starts a run.
  void run_set(int selection, const Pupil& pupil, int time_limit = 900) {
    preset_run(selection, time_limit);
    fields = 0;
    idle = 0;
    session.backend.on_idle = [this, pupil] {
      if (session.backend.has_scripted_input()) return;
      if (++idle > 100000) throw ScriptRanDry();
      int column = 0, row = 0;
      if (!open_field(column, row)) return;  // a pause that reads keys: let it pass
      ++fields;
      if (fields > 400) throw ScriptRanDry();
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

  // Plays the set answering every field with the number read() reads off the screen; the numbers
  // read, in order.
  std::vector<int> numbers_read(int selection, int (*read)()) {
    std::vector<int> asked;
    run_set(selection, [&](int, int) {
      asked.push_back(read());
      return keys_for(asked.back());
    });
    return asked;
  }
  // Every number from low to high, and none the same as the one before.
  static void expect_fresh_in_range(const std::vector<int>& asked, int low, int high) {
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_GE(asked[i], low);
      EXPECT_LE(asked[i], high);
      if (i > 0) {
        EXPECT_NE(asked[i], asked[i - 1]);
      }
    }
  }
  // Plays the set typing 0 at every field; the question numbers met.
  std::set<int> questions_typing_zero(int selection) {
    std::set<int> questions;
    run_set(selection, [&](int, int) {
      questions.insert(header_question());
      return std::string("0<Enter>");
    });
    return questions;
  }

  // A png of the window for a person to look at.
  void shot(const std::string& name) { write_window_png(::testing::TempDir() + name + ".png"); }

  int fields = 0;  // answer fields met in the run
  int idle = 0;
};

}  // namespace pk
