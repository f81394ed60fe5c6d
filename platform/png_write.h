// Pictures of the canvas as 8-bit palette PNG files (frame captures, test screens).
#pragma once
#include <array>
#include <string>

#include "platform/canvas.h"

namespace pk {

// Writes the top-left width x height pixels of the canvas (cut to its size) through the palette.
// False when the file cannot be written.
bool write_png(const std::string& path, const Canvas& canvas, const std::array<Rgb, 16>& palette,
               int width, int height);
// The whole canvas.
bool write_png(const std::string& path, const Canvas& canvas, const std::array<Rgb, 16>& palette);

}  // namespace pk
