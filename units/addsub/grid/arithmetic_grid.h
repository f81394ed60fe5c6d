// What the eight arithmetic grids (M_NARU5, M_NARU10, M_KA1, M_GEN1, M_KA2, M_GEN2, M_JYOU1,
// M_JYO1) put into the grid run (grid_run.h): each cell asks for the result of its row's number
// and its column number. The column numbers of a row stand in the header row r0 when the row
// starts, the row number at the left of the row, the problem line under the current cell in row
// r0 + 5, and the hints below it.
#pragma once
#include <initializer_list>

#include "platform/numbers.h"
#include "units/addsub/grid/grid_run.h"

namespace pk::addsub {

// How the column numbers are drawn: runs of `run_length` cells take the elements 2, 3, ..., 1 of
// a shuffle of `shuffle_size` (RND0) plus `offset`; the shuffle is made anew at every run's start,
// after a 0 and whenever a value equals its left neighbour, so no two neighbouring cells are equal
// and cell 1 is never 0.
struct ColumnNumbers {
  int shuffle_size;
  int run_length;
  int offset;
  bool row_numbers;  // four different row numbers 1 to 9 from one more RND0 (9)
};
void make_column_numbers(const ColumnNumbers& how, GridValues& v);

// The header of the row's ten column numbers at (2 + 3c, r0), c = 1 to 10, in the row colour,
// each over its blanked place, through "##".
void show_column_numbers(const GridValues& v, const GridCell& c);
// The same with `times` times each number (M_JYO1's dividends).
void show_column_multiples(const GridValues& v, const GridCell& c, int times);
// The same as plain numbers (sign place, digits, trailing blank).
void show_plain_column_numbers(const GridValues& v, const GridCell& c);
// A number at the left of the cell's row (1, r0 + g) in white, over two blanked cells.
void show_row_number(const GridCell& c, int number);

// The cell's row number a at the left of its row, as show_row_number shows it.
void show_cell_row_number(GridCell& c);

// A part of a problem line or a hint: a text or a number (printed plainly) and its text colour.
struct Ink {
  PrintArg item;
  int colour;
};
// The parts printed one after the other from (column, row).
void print_inks(int column, int row, std::initializer_list<Ink> parts);
// The problem line of cell c from `column` of row r0 + 5, its place first blanked (3k + 3 cells).
void print_problem(const GridCell& c, int column, std::initializer_list<Ink> parts);

// The sums of M_KA1 and M_KA2: "a ＋ b" from column 3k + 2 (a white, the sign yellow, b in the row
// colour), and a + b.
void print_sum(const GridCell& c);
int sum(const GridCell& c);
// The differences of M_GEN1 and M_GEN2: b - a.
int difference(const GridCell& c);

// Hints. A mark printed at (column0 + per x i, row) for i = first to last, in text colour.
void print_marks(const char* mark, int colour, int first, int last, int column0, int per, int row);
// An outline between two corners in the colour of the answer just typed (2 x AnswerColour + 1).
void attempt_box(int x1, int y1, int x2, int y2);
// An outline between two corners drawn with a pen two pixels wide.
void thick_box(int x1, int y1, int x2, int y2, int colour);
// The hint of the grids that make a number: `circles` yellow circles, the first b framed in silver
// and the next v (the typed number) in the colour of the try.
void circles_hint(const GridCell& c, double typed, int circles);
// One block of the multiplication pictures: column 0 to 8 from the left, level from the bottom.
void block(int column, int level, int colour);

}  // namespace pk::addsub
