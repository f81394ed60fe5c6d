// What the two counting-on grids (M_TOBI2 by twos, M_TOBI5 by fives) put into the grid run
// (grid_run.h): each cell asks for the number after (or before) a number N, shown in the status
// line, and a chart of the numbers 1 to 100 above the grid lights the squares of 1 to N and marks
// the square of every number typed. The cell values are the answers.
#pragma once
#include "units/addsub/grid/grid_run.h"

namespace pk::addsub {

// Where the question stands: the cells blanked before it is printed.
struct QuestionPlace {
  int column;
  int cells;
};
// The question "## のつぎは" (`wording`: "のつぎは" or "のまえは") with N at column 18 of row 0
// in the row colour, over its blanked place; an N of three digits starts at column 17, so that
// the question ends where the others end. Then the chart with the squares 1 to N lit.
void ask_counting_question(const GridCell& c, int shown, const char* wording,
                           const QuestionPlace& place);
// The chart: the square of m (1 to 100) in column (m - 1) \ 10 and level (m - 1) MOD 10 from the
// bottom, edged in olive, filled yellow for m up to `lit_to` and black above.
void draw_number_chart(int lit_to);

// The hooks both units take as they are: the answer is the cell's value; the typed number's
// square outlined in the colour of the try (a typed 0 just below the square of 1, which the chart
// does not cover); after the 40th cell the chart lit up to its answer.
int counting_answer(const GridCell& c);
void mark_typed_number(const GridCell& c, double typed);
void draw_final_chart(const GridValues& v);

}  // namespace pk::addsub
