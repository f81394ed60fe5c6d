#include "units/numbers/number_pictures.h"

namespace pk::numbers {

PictureSheet::PictureSheet() {
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
}

void PictureSheet::draw(int tile, double x, double y) const {
  copy_bitmap_piece(x, y, 34, 34, sheet_, 2 + 40 * tile, 3);
}

}  // namespace pk::numbers
