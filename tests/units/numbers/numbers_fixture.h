// What the tests of the grade-1 number units share: a unit prepared through the dispatch, a set
// run as the learning loop runs it, and a scripted pupil who reads each question off the screen
// and types an answer at every wait for a key.
#pragma once
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "main/dispatch.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "state/main_state.h"
#include "tests/drill_common/drill_fixture.h"
#include "tests/drill_common/unit_run.h"

namespace pk {

class NumbersTest : public DrillTest {
 protected:
  void use_unit(const char* code, UnitOperation prepare, UnitOperation run) {
    ClearTestUnits();
    AddTestUnit({code, prepare, run});
    prepare_unit(code);
  }
  void TearDown() override {
    ClearTestUnits();
    DrillTest::TearDown();
  }

  // The pupil's keys at one wait (in cp932, as type() takes them); "" types nothing now (the pupil
  // may have scheduled keys with type_at_second).
  using Pupil = std::function<std::string()>;

  // Plays set `selection` with the run presets of the learning loop; the pupil is asked at every
  // wait for a key with nothing scripted.
  void run_set(int selection, const Pupil& pupil, int time_limit = 600) {
    preset_run(selection, time_limit);
    questions.clear();
    waits = 0;
    session.backend.on_idle = [this, pupil] {
      if (session.backend.has_scripted_input()) return;
      if (++waits > 2000) throw ScriptRanDry();
      const int q = header_question();
      if (questions.empty() || questions.back() != q) questions.push_back(q);
      const std::string keys = pupil();
      if (!keys.empty()) type(keys);
    };
    RunUnit();
  }

  // The header's question number ("[5]2/7" gives 2).
  static int header_question() { return question_number(seen(0, 1, 11)); }
  // The number among the cells (half- or full-width digits, blanks around them).
  static int number_seen(int row, int column, int cells) {
    return std::atoi(to_half_width(seen(row, column, cells)).c_str());
  }
  // The whole numbers in a stretch of a row, in order.
  static std::vector<int> numbers_in(int row, int column, int cells) {
    const std::string line = to_half_width(seen(row, column, cells));
    std::vector<int> out;
    for (size_t i = 0; i < line.size(); ++i) {
      if (!isdigit(static_cast<unsigned char>(line[i]))) continue;
      out.push_back(std::atoi(line.c_str() + i));
      while (i + 1 < line.size() && isdigit(static_cast<unsigned char>(line[i + 1]))) ++i;
    }
    return out;
  }
  // Whether the 34 x 34 place at (x, y) shows a picture (anything but black).
  static bool picture_at(int x, int y) { return !all_colour(x, y, 34, 34, 0); }
  // Pictures standing in the places (x0 + step i, y) for i = 1 to 10, from the first one on.
  static int pictures_from(int x0, int step, int y) {
    int k = 0;
    while (k < 10 && picture_at(x0 + step * (k + 1), y)) ++k;
    return k;
  }
  // Whether a pixel of colour c lies in the rectangle.
  static bool has_colour(int x, int y, int w, int h, int c) {
    return colours(x, y, w, h).count(c) > 0;
  }

  static std::string digits(int v) { return std::to_string(v) + "<Enter>"; }

  void save_png(const std::string& name) { write_window_png(::testing::TempDir() + name + ".png"); }

  std::vector<int> questions;  // header question numbers as the pupil met them
  int waits = 0;
};

}  // namespace pk
