// The column form of the written calculations: numbers written in columns of full-width digits,
// right-aligned so that their ones digits stand one under the other, a rule under the second, and
// the digits of the result written into their places on the row below. The column addition and
// subtraction units (units/addsub/) and the written decimals (units/decimals/written/) draw on
// it.
#pragma once
#include <string>

namespace pk {

// A text cell.
struct ColumnCell {
  int column = 0;
  int row = 0;
};

// The two numbers at an origin (column C, row R): the first on row R in green, the second on row
// R + 1 in cyan, each its full-width decimal text (a full-width blank for the sign) made up to
// `width` bytes with half-width blanks in front and printed from column C + 2, so that the ones
// digit fills columns C + width and C + width + 1; the sign in white on row R + 1; a silver rule
// under them. Row R + 2 is the answer row, place p's digit at C + width - 2p.
struct ColumnForm {
  int width = 6;                 // bytes of a number: 6 (up to two digits) or 8 (three)
  std::string sign = "＋";       // "＋" or "－" (empty: none)
  int sign_column = 0;           // the sign at column C + sign_column
  int rule_column = -1;          // the rule from x 16 (C + rule_column) + 8 ...
  int rule_rise = 1;             // ... at y 33 (R + 2) - rule_rise ...
  int rule_length = 152;         // ... this many pixels long
  int blanked_number_cells = 0;  // cells blanked before each number, when it is drawn over an
                                 // earlier one
  int blanked_sign_cells = 0;    // and before the sign
};
void draw_column_form(const ColumnForm& form, ColumnCell origin, double first, double second);
// One number of the form alone, as the form prints it: on row R + line (0 the first number's row,
// 1 the second's) in text colour `colour`.
void show_column_number(const ColumnForm& form, ColumnCell origin, int line, double v, int colour);
// The column of place p (0 ones, 1 tens, 2 hundreds) on the answer row.
int place_column(const ColumnForm& form, ColumnCell origin, int place);
// The answer row's digit of place p, full-width in text colour `colour` over its blanked cells.
void show_place_digit(const ColumnForm& form, ColumnCell origin, int place, double digit,
                      int colour);

}  // namespace pk
