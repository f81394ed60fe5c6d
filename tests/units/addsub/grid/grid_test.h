// What the grid units' tests share: the ten units with what a pupil needs to know of their
// screens, a pupil who reads the question off the screen and answers it (or misses on purpose),
// the car and the chart read back, and a grid unit of the tests' own that runs a unit's parts on
// cells the test chooses.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/units/unit_test.h"
#include "units/addsub/grid/grid_run.h"
#include "units/addsub/grid/grid_units.h"

namespace pk {

// A rectangle of pixels.
struct Area {
  int x, y, w, h;
};

// A unit, and where its hint after a wrong answer draws in the colour of the try and nothing else
// draws: a line of the hint's box, the blocks of the products, the mark of a typed 0 under the
// counting grids' chart.
struct GridCase {
  const char* code;
  const addsub::GridUnit* unit;
  Area hint;
};
inline const GridCase kGridUnits[] = {
    {"M_TOBI2", &addsub::kMTobi2, {86, 226, 25, 5}},
    {"M_TOBI5", &addsub::kMTobi5, {86, 226, 25, 5}},
    {"M_NARU5", &addsub::kMNaru5, {72, 288, 568, 1}},
    {"M_NARU10", &addsub::kMNaru10, {72, 288, 568, 1}},
    {"M_KA1", &addsub::kMKa1, {72, 287, 568, 1}},
    {"M_GEN1", &addsub::kMGen1, {16, 363, 624, 1}},
    {"M_KA2", &addsub::kMKa2, {48, 348, 592, 1}},
    {"M_GEN2", &addsub::kMGen2, {16, 363, 624, 1}},
    {"M_JYOU1", &addsub::kMJyou1, {76, 236, 424, 132}},
    {"M_JYO1", &addsub::kMJyo1, {60, 368, 580, 6}},
};
inline const GridCase& grid_case(const std::string& code) {
  for (const GridCase& g : kGridUnits)
    if (code == g.code) return g;
  throw std::invalid_argument("no grid unit " + code);
}

inline bool is_counting(const addsub::GridUnit& u) { return u.r0 == 6; }

// The counting grids' question "## のつぎは" / "## のまえは" of row 0: N, and whether it asks for
// the number before.
struct CountingQuestion {
  int shown;
  bool before;
};
inline CountingQuestion counting_question() {
  const std::string q = seen(0, 17, 14);
  return {std::atoi(q.c_str()), q.find("のまえは") != std::string::npos};
}

// The problem line as the pupil reads it ("7 ＋ 5", " 10 － 3", "24÷ 3") and its result.
inline int problem_result(int row) {
  const std::string line = seen(row);
  auto digit = [&](size_t i) {
    return i < line.size() && isdigit(static_cast<unsigned char>(line[i]));
  };
  size_t i = line.find_first_not_of(' ');
  const int left = std::atoi(line.c_str() + i);
  while (digit(i)) ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  const size_t sign_start = i;
  while (i < line.size() && line[i] != ' ' && !digit(i)) ++i;
  const std::string sign = line.substr(sign_start, i - sign_start);
  const int right = std::atoi(line.c_str() + i);
  if (sign == "＋") return left + right;
  if (sign == "－") return left - right;
  if (sign == "×") return left * right;
  if (sign == "÷" && right != 0) return left / right;
  ADD_FAILURE() << "no problem on row " << row << ": " << cp932_to_utf8(line);
  return -1;
}

// The answer of the open cell, read off the screen as the pupil reads it.
inline int answer_seen(const addsub::GridUnit& u) {
  if (!is_counting(u)) return problem_result(u.r0 + 5);
  const CountingQuestion q = counting_question();
  const int step = u.caption == std::string("２とび") ? 2 : 5;
  return q.before ? q.shown - step : q.shown + step;
}
// A wrong answer that the field takes: beside the right one, and for the counting grids 0 (its
// mark stands below the chart, where the next cell's chart leaves it).
inline int wrong_answer(const addsub::GridUnit& u) {
  const int right = answer_seen(u);
  if (is_counting(u)) return right == 0 ? 1 : 0;
  if (!u.two_digits) return right == 9 ? 8 : right + 1;
  return right + 1;
}
// The keys of an answer: one key, or the digits and Enter.
inline std::string grid_keys(const addsub::GridUnit& u, int value) {
  return u.two_digits ? std::to_string(value) + "<Enter>" : std::to_string(value);
}

// The cell whose field is open at (column, row): 1 to 40.
inline int open_cell(const addsub::GridUnit& u, int column, int row) {
  return 10 * (row - u.r0 - 1) + (column - 6) / 3 + 1;
}
// Where cell n's typed answer shows (its last digit).
inline int cell_column(int n) { return 6 + 3 * ((n - 1) % 10); }
inline int cell_row(const addsub::GridUnit& u, int n) { return u.r0 + (n - 1) / 10 + 1; }

// The car's left edge: the piece starts two columns left of the first painted column of the car.
inline int car_left() {
  for (int x = 40; x < 548; ++x) {
    if (!all_colour(x, 376, 1, 30, 0)) return x - 2;
  }
  return -1;
}

// Whether the chart's square of m is lit (filled yellow).
inline bool square_lit(int m) {
  const int column = (m - 1) / 10, level = (m - 1) % 10;
  return pixel(98 + 48 * column, 214 - 18 * level) == 13;
}

inline bool area_has(const Area& a, int colour) { return has_colour(a.x, a.y, a.w, a.h, colour); }

// The grid units' fixture. A unit's own parts can also run as the test unit "M_GRIDT", with its
// generator replaced or wrapped (`run_as_test_unit`).
class GridTest : public UnitTest {
 protected:
  void TearDown() override {
    test_grid = nullptr;
    UnitTest::TearDown();
  }

  // The next case of a table: state, window and sound log as at the test's start.
  void next_case() {
    TearDown();
    SetUp();
    window().reset();
    reset_sound_log();
  }

  // Plays one run of the prepared unit with `pupil` (the fixture's presets of a set, set 1).
  void play(const Pupil& pupil) { run_set(1, pupil); }

  // `unit` prepared as the test unit M_GRIDT, with its parts as given.
  void run_as_test_unit(const addsub::GridUnit& unit) {
    grid_under_test = unit;
    test_grid = &grid_under_test;
    AddTestUnit({"M_GRIDT", [] { addsub::grid_prepare(*test_grid); },
                 [] { addsub::grid_run(*test_grid); }});
    prepare("M_GRIDT");
  }
  // The same with fixed cells.
  void run_on_cells(const addsub::GridUnit& unit, const addsub::GridValues& values) {
    addsub::GridUnit u = unit;
    u.generate = [values](addsub::GridValues& v) { v = values; };
    run_as_test_unit(u);
  }

  // The sound commands of the click.
  int sounds_with(const std::string& text) const {
    int n = 0;
    for (const std::string& s : sounds()) n += s.find(text) != std::string::npos;
    return n;
  }
  bool click_closed_last() const {
    const std::vector<std::string>& s = sounds();
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
      if (it->find("wave1") != std::string::npos) return *it == "close wave1";
    }
    return false;
  }

  addsub::GridUnit grid_under_test;
  static inline const addsub::GridUnit* test_grid = nullptr;
};

}  // namespace pk
