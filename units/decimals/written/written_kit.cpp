#include "units/decimals/written/written_kit.h"

#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::decimals::written {

namespace {

constexpr int kRuleColour = 14;  // silver, as the column form's rule

// The digits of a whole number, without a sign.
std::string whole_digits(long long v) { return std::to_string(v < 0 ? -v : v); }

}  // namespace

Decimal draw_decimal(int low, int high, int places) {
  const long long whole = random_below(high - low + 1) + low;
  if (places == 0) return {whole, 0};
  const long long p = power_of_ten(places);
  // The places' digits, the last from 1 to 9 (drawn after the others).
  const long long first_places = random_below(static_cast<int>(p / 10));
  const long long fraction = 10 * first_places + random_below(9) + 1;
  return {whole * p + fraction, places};
}

void show_decimal(const DecimalForm& f, int line, Decimal d, int colour) {
  const Decimal columns = at_places(d, f.places);
  std::string digits = whole_digits(columns.units);
  if (static_cast<int>(digits.size()) <= f.places)
    digits = std::string(f.places + 1 - digits.size(), '0') + digits;
  // The places the number does not have stay blank.
  const int missing = f.places - std::max(d.places, 0);
  digits = digits.substr(0, digits.size() - std::max(missing, 0));
  std::string text = to_full_width(digits);
  for (int k = 0; k < missing; ++k) text += "　";
  const int pad = f.form.width - text_length(text);
  const int column = f.origin.column + 2;
  const int row = f.origin.row + line;
  if (f.form.blanked_number_cells > 0) blank_cells(column, row, f.form.blanked_number_cells);
  set_colour(colour);
  print_at(column, row, (pad > 0 ? spaces(pad) : "") + text);
  if (d.places > 0) point_dot(f, line, f.places, colour);
}

void show_right_aligned(const DecimalForm& f, int line, Decimal d, int colour) {
  DecimalForm own = f;
  own.places = d.places;
  show_decimal(own, line, d, colour);
}

namespace {

// The sign before the second number and the rule under it, as the column form draws them.
void sign_and_rule(const DecimalForm& f) {
  const int c = f.origin.column;
  const int r = f.origin.row;
  if (f.form.blanked_sign_cells > 0)
    blank_cells(c + f.form.sign_column, r + 1, f.form.blanked_sign_cells);
  set_colour(7);
  print_at(c + f.form.sign_column, r + 1, f.form.sign);
  const double x = 16 * (c + f.form.rule_column) + 8;
  const double y = 33 * (r + 2) - f.form.rule_rise;
  draw_line(at(x, y), at(x + f.form.rule_length, y), kRuleColour, kStyleSolid);
}

}  // namespace

void draw_decimal_form(const DecimalForm& f, Decimal first, Decimal second) {
  show_decimal(f, 0, first, 4);
  show_decimal(f, 1, second, 5);
  sign_and_rule(f);
}

void draw_factor_form(const DecimalForm& f, Decimal first, Decimal second) {
  show_right_aligned(f, 0, first, 4);
  show_right_aligned(f, 1, second, 5);
  sign_and_rule(f);
}

void point_dot(const DecimalForm& f, int line, int places, int colour) {
  // The gap between the ones (place `places`) and the first place after the point.
  const double x = 16 * place_column(f.form, f.origin, places - 1);
  const double y = 33 * (f.origin.row + line) + 26;
  filled_box(x - 2, y - 2, 4, 4, 2 * colour + 1);
}

int written_places(const DecimalForm& f, Decimal d) {
  const int digits = static_cast<int>(whole_digits(at_places(d, f.places).units).size());
  return std::max(digits, f.places + 1);
}

void strike_place(const DecimalForm& f, int place) {
  const int column = place_column(f.form, f.origin, place);
  const double y = 33 * (f.origin.row + 2);
  for (int dx = 0; dx < 2; ++dx)  // two pixels wide, red
    draw_line(at(16 * column + 25 + dx, y + 3), at(16 * column + 5 + dx, y + 29), 2 * 2 + 1,
              kStyleSolid);
}

std::string place_word(int power) {
  switch (power) {
    case -3:
      return "1/1000の位は";
    case -2:
      return "1/100の位は";
    case -1:
      return "1/10の位は";
    case 0:
      return "一の位は";
    case 1:
      return "十の位は";
    case 2:
      return "百の位は";
    default:
      return "千の位は";
  }
}

Answer ask_decimal(const AnswerField& field, Decimal right) {
  return answer_cycle(
      2, decimal_text(right),
      [&field] {
        do {
          open_answer_field(field);
        } while (shared.TypedText != kEscText && !parse_decimal(shared.TypedText));
      },
      // A right answer takes a miss's hint away, so that "大きい" stands beside no right one.
      [right] { return judge_decimal(right); }, Praise::OK0);
}

}  // namespace pk::decimals::written
