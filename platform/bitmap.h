// Bitmap objects: 16-colour pictures that are surfaces of their own, filled from the pictures
// built into the program or made blank, and copied to and from the window.
#pragma once
#include <string>

#include "platform/painter.h"

namespace pk {

class Bitmap : public Surface {
 public:
  bool exists = false;  // made by new_bitmap and not yet deleted
  std::string name;     // resource it was loaded from, upper case ("" for a blank one)
};

// An empty (0 x 0) bitmap object.
void new_bitmap(Bitmap& b);
// Fills the bitmap from the built-in picture of that name, matched without regard to case.
// An unknown name is error 5.
void load_bitmap(Bitmap& b, const std::string& resource_name);
// Makes the bitmap a white picture of width x height pixels.
void make_blank_bitmap(Bitmap& b, double width, double height);
void delete_bitmap(Bitmap& b);

// The whole bitmap with its top-left corner at (x, y) of the destination (the window by default).
void show_bitmap(Surface& destination, const Surface& source, double x, double y);
void show_bitmap(const Surface& source, double x, double y);

// Copies the width x height rectangle at (sx, sy) of the source to (x, y) of the destination;
// what falls outside either picture is left out. Either may be the window or a bitmap, and the
// two may be the same surface. Fractional positions and sizes are rounded.
void copy_bitmap_piece(Surface& destination, double x, double y, double width, double height,
                       const Surface& source, double sx, double sy);
// Destination the window.
void copy_bitmap_piece(double x, double y, double width, double height, const Surface& source,
                       double sx, double sy);

// The sw x sh rectangle at (sx, sy) of the source stretched (nearest neighbour) to width x height
// at (x, y) of the window.
void show_bitmap_scaled(double x, double y, double width, double height, const Surface& source,
                        double sx, double sy, double sw, double sh);
void show_bitmap_scaled(Surface& destination, double x, double y, double width, double height,
                        const Surface& source, double sx, double sy, double sw, double sh);

// The window as a copy source or destination. The whole 800 x 600 picture is always kept, so
// keep_screen_image only records the request and release_surface changes nothing.
Surface& screen_surface(int window = 0);
void release_surface(Surface& s);
void keep_screen_image(int window, int on);
bool screen_image_kept();

}  // namespace pk
