// What every fraction unit uses: how its own key loops end, and two small drawing helpers.
#pragma once

namespace pk::fractions {

// How a key loop of a unit ended: a key confirmed the answer, or Esc.
enum class Loop { kConfirmed, kEscaped };

// A drawn sign (UY0, DL0, RK0 ...) with its top left at pixel (x, y): GlyphX and GlyphY set, then
// the sign drawn.
void sign_at(double x, double y, void (*sign)());
// The drill window cleared to black from y down to its foot.
void blank_window_from(double y);

}  // namespace pk::fractions
