// Pictures of small canvases as text, one hexadecimal digit a pixel, for readable pixel checks.
#pragma once
#include <string>

#include "platform/canvas.h"

namespace pk {

// Rows of the w x h rectangle at (x, y), each ended by '\n'; outside the canvas as '.'.
inline std::string art(const Canvas& c, int x, int y, int w, int h) {
  std::string out;
  for (int r = y; r < y + h; ++r) {
    for (int k = x; k < x + w; ++k) out += c.inside(k, r) ? "0123456789abcdef"[c.get(k, r)] : '.';
    out += '\n';
  }
  return out;
}
inline std::string art(const Canvas& c) { return art(c, 0, 0, c.width, c.height); }

}  // namespace pk
