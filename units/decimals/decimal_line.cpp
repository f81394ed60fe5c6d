#include "units/decimals/decimal_line.h"

#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk::decimals {

namespace {

constexpr int kX0 = 40, kWidth = 560, kY = 280;

double approximate(Decimal d) {
  double v = static_cast<double>(d.units);
  for (int i = 0; i < d.places; ++i) v /= 10;
  return v;
}

}  // namespace

double DecimalLine::x_of(Decimal v) const {
  // A drawing position only: the steps from the left end as a binary fraction are fine here.
  const double in_steps = approximate(v - left) / approximate(step);
  return kX0 + kWidth * in_steps / steps;
}

bool DecimalLine::holds(Decimal v) const {
  const Decimal right = left + make_decimal(step.units * steps, step.places);
  return compare(v, left) >= 0 && compare(v, right) <= 0;
}

void DecimalLine::draw() const {
  draw_line(at(kX0, kY), at(kX0 + kWidth, kY), 15);
  for (int i = 0; i <= steps; ++i) {
    const double x = kX0 + static_cast<double>(kWidth) * i / steps;
    const bool labelled = i % label_every == 0;
    draw_line(at(x, kY - (labelled ? 12 : 6)), at(x, kY + (labelled ? 12 : 6)), labelled ? 15 : 14);
    if (!labelled) continue;
    const std::string value = decimal_text(left + make_decimal(step.units * i, step.places));
    set_colour(7);
    const int centred = static_cast<int>(x / 16 - text_length(value) / 2.0 + 0.5);
    print_at(std::clamp(centred, 0, 39 - text_length(value)), 9, value);
  }
}

void DecimalLine::mark(Decimal v) const {
  const double x = x_of(v);
  filled_triangle(at(x, kY - 16), at(x - 9, kY - 40), at(x + 9, kY - 40), 13, 13);
}

void DecimalLine::mark_attempt(Decimal v) const {
  if (!holds(v)) return;
  const double x = x_of(v);
  triangle(at(x, kY + 16), at(x - 9, kY + 40), at(x + 9, kY + 40), attempt_colour());
}

}  // namespace pk::decimals
