// A pixel rectangle of the addition and subtraction units: the race's post and car strip, the
// column board's frames, the grid's work area.
#pragma once

namespace pk::addsub {

// A box between two corners, both inside (pixels).
struct Box {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

}  // namespace pk::addsub
