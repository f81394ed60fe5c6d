#include "units/numbers/number_pictures.h"

#include "state/shared_state.h"

namespace pk::numbers {

PictureSheet::PictureSheet() {
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
}

void PictureSheet::draw(int tile, double x, double y) const {
  copy_bitmap_piece(x, y, 34, 34, sheet_, 2 + 40 * tile, 3);
}

BlockClick::BlockClick() { new_sound_device(device_); }

void BlockClick::click() {
  mci_command(device_, "open " + shared.ProgramFolder + "\\BOX\\pi.wav alias wave0");
  mci_command(device_, "play wave0 from 0 to 10 notify wait");
}

void BlockClick::close() { mci_command(device_, "close wave0"); }

}  // namespace pk::numbers
