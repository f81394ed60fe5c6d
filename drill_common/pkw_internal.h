// Helpers the shared drill routines share among their files; units use pkw.h and the kit.
#pragma once
#include <string>

namespace pk::pkw_detail {

constexpr int kCellWidth = 16;  // pixels of a text cell at the drill font
constexpr int kCellHeight = 33;

// How wait_for_key waits.
struct KeyWait {
  bool run_sec0 = false;          // SEC0 after every poll
  bool drop_double_byte = false;  // a double-byte key counts as none
};
// Polls read_key until a key arrives.
std::string wait_for_key(const KeyWait& how);
// A filled box of width x height pixels with its top-left corner at (x, y).
void fill_pixels(int x, int y, int width, int height, int colour);
// Blanks the cursor mark: `width` pixels from x, from `top` pixels below the cell's top edge down
// to its last pixel row. The system's font drew "_" on rows 29 and 30 of a cell; ours draws it on
// the last row, so the mark's line alone would leave it under the first typed character.
void blank_cursor_mark(int x, int cell_top, int top, int width);
// The cursor mark "_" of the grid screens' fields (IN0SM, IN0GM), printed at the text cursor in the
// current colour. Our font draws it on the cell's last pixel row, where the grids' lines run; it
// is moved up two rows, inside the field's lower box, where the system's font drew it and where
// the field's key takes it away again, and the pixels under it are left as they were.
void print_grid_mark();
// The written calculations' points are dots of 5 x 5 pixels at the foot of the gap between two
// cells, from two pixels left of it to two right of it.
constexpr int kPointRight = 3;  // the first pixel right of a point, from the gap
// IN0SZ with no unit text, its box from the first pixel right of a point (kPointRight into its
// first cell) rather than from a pixel left of the cell: the field of the first place after a
// point leaves the point whole while it waits.
void IN0SZ_after_point(double column, double row);
// A number as text without its sign blank.
std::string plain_number(double v);

}  // namespace pk::pkw_detail
