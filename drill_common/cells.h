// Printing at a text cell: blanking cells first (text is drawn without its cell background, so
// what stood there has to go before), printing items from a cell, and one value through a
// print_using template. Positions (column, row) are cells of the drill font (16 x 33 pixels).
#pragma once
#include <string>

#include "platform/screen.h"

namespace pk {

// The pupils' window is 40 cells wide (640 pixels).
constexpr int kWindowColumns = 40;
// Whether `text` printed from `column` ends inside the window: marks that count a typed number
// stop at its edge rather than run past it.
bool ends_inside_window(int column, const std::string& text);

// Blanks `cells` cells from (column, row) with BOX0; the cursor is left at (column, row), so what
// is printed next stands in the blanked cells.
void blank_cells(int column, int row, int cells);
// Prints the items (texts, and numbers with their sign blank and one trailing blank) from
// (column, row); the cursor stays after them.
template <class... A>
void print_at(double column, double row, const A&... items) {
  locate_cursor(column, row);
  print_text(items..., kSemi);
}
// Blanks `cells` cells from (column, row), then prints the items there.
template <class... A>
void print_over(int column, int row, int cells, const A&... items) {
  blank_cells(column, row, cells);
  print_text(items..., kSemi);
}
// One value through a print_using template from (column, row) ("##" two right-aligned places),
// and several through one template ("## :## と等しい比は"), each at its own precision; the cursor
// stays after them.
void print_using_at(double column, double row, const std::string& tmpl, double value);
template <class A, class B, class... More>
void print_using_at(double column, double row, const std::string& tmpl, const A& a, const B& b,
                    const More&... more) {
  locate_cursor(column, row);
  print_using(tmpl, a, b, more..., kSemi);
}

// A typed value's text in the `cells` cells its screen keeps for it: as it stands, without its
// sign blank where only that fits, and nothing where even that is wider (the hint after the try
// tells it too large or too small), so that no digit stands on what follows or past the window.
std::string fitted(const std::string& text, int cells);
// A value through a print_using template as print_using writes it, or nothing where the value is
// wider than the template (print_using would mark it with "%" and run past the template's cells).
std::string within_template(const std::string& tmpl, double value);

}  // namespace pk
