// The number line of the decimal units: `steps` equal steps of `step` from `left`, drawn from
// x 40 to x 600 on y 280; a long tick and its value under it every `label_every` steps, a short
// tick at the others; a filled marker above the line points at the value asked, and a wrong
// answer's value is marked below the line in the attempt colour.
#pragma once
#include "units/decimals/decimal.h"

namespace pk::decimals {

struct DecimalLine {
  Decimal left = {};
  Decimal step = {};
  int steps = 10;
  int label_every = 10;

  double x_of(Decimal v) const;
  bool holds(Decimal v) const;  // within the line's two ends
  void draw() const;
  void mark(Decimal v) const;          // the value asked
  void mark_attempt(Decimal v) const;  // a typed value, when the line holds it
};

}  // namespace pk::decimals
