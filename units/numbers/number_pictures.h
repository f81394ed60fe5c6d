// The pictures of the grade-1 number units (SU7, SU10, BAN1, SU100, IKUTU1): the picture sheet
// "ZU" and the number strip under a row of pictures. Everything
// of the subject is in pk::numbers, so that a unit's own helpers in pk never meet these names.
#pragma once
#include <string>

#include "platform/bitmap.h"

namespace pk::numbers {

// The picture sheet "ZU" in a bitmap of the unit's own, loaded when the run starts. Top-row tiles
// 0 to 11: bean, chestnut, apple, mandarin orange, banana, watermelon, blue ice cone, grapes,
// mouse face, baseball, blue balloon, blue umbrella.
class PictureSheet {
 public:
  PictureSheet();
  // The 34 x 34 piece of top-row tile `tile` (from (2 + 40 tile, 3) of the sheet) at (x, y).
  void draw(int tile, double x, double y) const;

 private:
  Bitmap sheet_;
};

// The number strip: number k stands at column start + 3 (k - 1), over picture k of a row whose
// pictures are 48 pixels apart; and the same strip counted from the right.
inline const std::string kNumberStrip = "１ ２ ３ ４ ５ ６ ７ ８ ９ 10";
inline const std::string kNumberStripFromRight = "10 ９ ８ ７ ６ ５ ４ ３ ２ １";

}  // namespace pk::numbers
