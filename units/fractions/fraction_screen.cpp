#include "units/fractions/fraction_screen.h"

#include <cstdint>

#include "drill_common/shapes.h"
#include "state/shared_state.h"

namespace pk::fractions {

void sign_at(double x, double y, void (*sign)()) {
  shared.GlyphX = static_cast<int16_t>(x);
  shared.GlyphY = static_cast<int16_t>(y);
  sign();
}

void blank_window_from(double y) { blank_corners(0, y, 639, 479); }

}  // namespace pk::fractions
