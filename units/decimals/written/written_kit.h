// What the written decimal units (SYOSU51, SYOSU52) share on the exact decimals of decimal.h:
// numbers drawn for a question, the typed answer judged by value, and the column form of
// drill_common/column_form.h with the numbers written digit under digit at the places they were
// written with and the point drawn as a dot between two columns, as it is written by hand.
#pragma once
#include <string>

#include "drill_common/column_form.h"
#include "drill_common/pkw.h"
#include "drill_common/step_fields.h"
#include "units/decimals/decimal.h"

namespace pk::decimals::written {

// A decimal with its whole part from `low` to `high` and `places` places, the last of them not 0.
Decimal draw_decimal(int low, int high, int places);

// The column form with decimals: each number's digits right-aligned as whole numbers of units at
// `places` places, so that equal places stand one under the other (a number with fewer places
// leaves its last columns blank), and its point a dot at the foot of the gap after its ones.
// Place p of the answer row (0 the last place shown) is column_form.h's place p.
struct DecimalForm {
  ColumnForm form;
  ColumnCell origin;
  int places = 0;  // the places of the columns
};
// Number `line` (0 the first, 1 the second, 2 the answer row) in text colour `colour`.
void show_decimal(const DecimalForm& f, int line, Decimal d, int colour);
// The same with d's last place in the last column, whatever the form's places (the factors of a
// written multiplication).
void show_right_aligned(const DecimalForm& f, int line, Decimal d, int colour);
// Both numbers, the sign and the rule: with their points lined up, or right-aligned.
void draw_decimal_form(const DecimalForm& f, Decimal first, Decimal second);
void draw_factor_form(const DecimalForm& f, Decimal first, Decimal second);
// The point on line `line` after the digit of place `places` (a number's ones written with that
// many places after them), a dot in text colour `colour`'s hue.
void point_dot(const DecimalForm& f, int line, int places, int colour);
// The number of places the answer row writes for d: its digits at the form's places, at least
// up to the ones.
int written_places(const DecimalForm& f, Decimal d);
// A stroke through the answer row's digit of place p (a zero at the end that the answer drops).
void strike_place(const DecimalForm& f, int place);

// The words of a place on the board, from its power of ten (-2 "1/100の位" ... 2 "百の位").
std::string place_word(int power);

// One answer of a step typed in `field` and judged exactly against `right`: the question's answer
// cycle (two misses, then X0LMT with the answer's text), OK0 for a right one (its chime, and a
// miss's hint taken away). A typed text that is no decimal (a second point) opens the field again
// without a miss.
Answer ask_decimal(const AnswerField& field, Decimal right);

}  // namespace pk::decimals::written
