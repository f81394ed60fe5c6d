// The grid run of the ten grid-calculation units ("マス計算"): M_TOBI2, M_TOBI5 (counting on),
// M_NARU5, M_NARU10, M_KA1, M_GEN1, M_KA2, M_GEN2, M_JYOU1 and M_JYO1 (arithmetic). Twins by
// design: one run, told apart by a GridUnit that each unit fills in its own file.
//
// A run is 40 cells in four rows of ten, answered one after another. A bar grows along the track
// with the seconds (SEC0 in the answer fields), the car moves one step towards the flag with every
// right answer, a right answer clicks and a wrong one draws the unit's hint and buzzes; a cell is
// given up at the third wrong answer. The run leaves GridCorrectCount (the cells right) and
// RunStart (set again before the cells are made), from which the learning loop files the grid
// time; it never looks at Selection, as every run draws its 40 problems afresh.
//
// Ways out: 40 cells done ("合", unchanged for learner 77); the time frame over inside a field
// (SEC0 has set "終" and "合"; the answer is not judged, except in M_GEN1); the time limit at a
// cell's start (T0LMT: "不", "END9"); Esc in a field (EndStatus the Esc character); "不" already
// in RunResult at a cell's start. On every way out the text colour goes back to white and "close
// wave1" is sent.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "units/addsub/box.h"

namespace pk::addsub {

// What a unit's generator makes before the first cell.
struct GridValues {
  std::array<int, 41> cells{};  // element n: cell n's value (element 0 stays 0); the arithmetic
                                // grids' column numbers, the counting grids' answers
  std::array<int, 5> rows{};    // elements 1 to 4: the row numbers, in the grids that have them
};

// One cell as the unit's parts see it.
struct GridCell {
  int n = 1;           // 1 to 40
  int g = 1;           // grid row, 1 to 4
  int k = 0;           // column, 0 to 9
  int r0 = 2;          // the text row above the grid's first row: the cell stands in row r0 + g
  int row_colour = 3;  // text colour of the row: 3 (magenta) in rows 1 and 3, 4 (green) in 2, 4
  int value = 0;       // cells[n]
  int row_number = 0;  // rows[g]; a unit that lowers it for one cell does so in its status
};

struct GridUnit {
  const char* title = "";    // UnitTitle
  const char* caption = "";  // at (caption_column, 0) in white, at every cell
  int caption_column = 12;   // 10 in the counting grids
  int r0 = 2;                // 1 in M_JYOU1 and M_JYO1, 6 in the counting grids
  bool two_digits = false;   // IN0GM of two digits ("押上") instead of the one key of IN0SM
  int time_limit = 240;      // RunTimeLimit; the bar runs to 240 seconds whatever it is
  int box_raise = 1;         // the grid's boxes start this many pixels above their row (0: on it)
  bool judges_after_time_up = false;  // an answer typed after the time frame is still judged
  std::vector<Box> work_area = {};    // blanked before every cell

  // The 40 values (and the row numbers), made after RunStart is set.
  std::function<void(GridValues&)> generate = {};
  // When a row starts (k = 0): the header of column numbers.
  std::function<void(const GridValues&, const GridCell&)> start_row = {};
  // Every cell, after the counter and the caption: the unit's further status items.
  std::function<void(GridCell&)> status = {};
  // Every cell: the problem line.
  std::function<void(const GridCell&)> problem = {};
  std::function<int(const GridCell&)> expected = {};
  // After every answer, right or wrong, before it is judged (the counting grids' chart mark).
  std::function<void(const GridCell&, double typed)> mark_typed = {};
  // After a wrong answer, before the buzzer.
  std::function<void(const GridCell&, double typed)> hint = {};
  // When the 40th cell is done, before RunResult is set.
  std::function<void(const GridValues&)> after_last = {};
};

// The prepare operation of a grid unit: UnitTitle; no challenge, the help's contents (HelpKey
// empty), and no menu lines (the grid start screen covers the previous unit's).
void grid_prepare(const GridUnit& unit);
// One run of 40 cells.
void grid_run(const GridUnit& unit);

}  // namespace pk::addsub
