// What the number-unit tests share: a unit chosen through the dispatch, a set played as the
// learning loop plays it, and a scripted pupil who reads each question off the screen (text and
// pixels) and types at every open answer field.
#pragma once
#include <functional>
#include <string>

#include "main/dispatch.h"
#include "main/main_state.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {

class NumberUnitTest : public DrillTest {
 protected:
  // Prepares unit `code` as the main program does when it is chosen.
  void choose(const char* code) {
    main_state.CurrentCode = code;
    PrepareUnit();
    shared.UserNumber = 5;
  }

  // The pupil: called at each open answer field (its cursor mark at (column, row)) with nothing
  // typed ahead; returns the keys to type ("" types nothing).
  using Pupil = std::function<std::string(int column, int row)>;

  // Plays set `selection` as the learning loop starts a run.
  void run_set(int selection, const Pupil& pupil, int time_limit = 900) {
    shared.Selection = static_cast<int16_t>(selection);
    shared.EndStatus = "";
    shared.RunResult = "合";
    shared.RunStart = static_cast<float>(timer_seconds());
    shared.RunTimeLimit = static_cast<int16_t>(time_limit);
    clear_screen();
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

  // Where an answer field waits: a visible cursor mark ("_" or "＿") on the text grid.
  static bool open_field(int& column, int& row) {
    for (int r = 0; r < 15; ++r) {
      for (int c = 0; c < 40; ++c) {
        const TextCell& cell = window_text_cell(c, r);
        if ((cell.text == "_" && !cell_blank(c, r)) ||
            (cell.text == "＿" && !cell_blank(c, r, 2))) {
          column = c;
          row = r;
          return true;
        }
      }
    }
    return false;
  }

  // The question number of the header "[5]2/3".
  static int header_question() {
    const std::string h = seen(0, 1, 11);
    const size_t close = h.find(']');
    return close == std::string::npos ? 0 : static_cast<int>(to_number(h.substr(close + 1)));
  }
  // Row `row` from `column` on as the pupil sees it: like seen(), but a cell counts only while
  // its glyph's colour still shows in it (figures drawn across an erased cell do not bring its
  // old text back). Trailing blanks dropped.
  static std::string shown(int row, int column = 0, int cells = 40) {
    std::string out;
    for (int c = column; c < column + cells; ++c) {
      const TextCell& cell = window_text_cell(c, row);
      if (cell.trail) continue;
      const int width = cell.text.size() == 2 ? 2 : 1;
      const int ink = text_graphics_colour(cell.colour, 4);
      const bool inked = !cell.text.empty() && cell.text != " " &&
                         colours(16 * c, 33 * row, 16 * width, 33).count(ink) > 0;
      out += inked ? cell.text : std::string(width, ' ');
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  // The half-width text of cells on a row, and the number at its start.
  static std::string half(int row, int column, int cells) {
    return to_half_width(shown(row, column, cells));
  }
  static double number_at(int row, int column, int cells) {
    return to_number(half(row, column, cells));
  }
  static int px(int x, int y) { return window().canvas.get(x, y); }
  // Blocks of a picture counted by a probe of block k (1 to 9), present ones first.
  static int count_blocks(const std::function<bool(int)>& present) {
    int k = 0;
    while (k < 9 && present(k + 1)) ++k;
    return k;
  }
  // The middle of the run of pixels of colour c on line y between x1 and x2 (-1 when none).
  static double middle_of(int c, int y, int x1, int x2) {
    int first = -1, last = -1;
    for (int x = x1; x <= x2; ++x) {
      if (px(x, y) != c) continue;
      if (first < 0) first = x;
      last = x;
    }
    return first < 0 ? -1 : (first + last) / 2.0;
  }
  // A png of the window for a person to look at.
  void shot(const std::string& name) { write_window_png(::testing::TempDir() + name + ".png"); }

  static std::string keys_for(double v) { return digits(v) + "<Enter>"; }
  static std::string digits(double v) {
    std::string t = to_text(v);
    return t[0] == ' ' ? t.substr(1) : t;
  }

  int fields = 0;  // answer fields met in the run
  int idle = 0;
};

}  // namespace pk
