// The pixel store every surface draws into: one byte per pixel holding a graphics colour code 0-15.
// The window, bitmaps and the headless frame capture all share this shape, so what is drawn is
// exactly what is read back.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pk {

struct Rgb {
  uint8_t r, g, b;
};

// The 16 graphics colours by code: 0 black, 1 grey, 2 navy, 3 blue, 4 maroon, 5 red, 6 purple,
// 7 magenta, 8 green, 9 lime, 10 teal, 11 cyan, 12 olive, 13 yellow, 14 silver, 15 white.
constexpr std::array<Rgb, 16> kDefaultPalette = {{
    {0, 0, 0},
    {128, 128, 128},
    {0, 0, 128},
    {0, 0, 255},
    {128, 0, 0},
    {255, 0, 0},
    {128, 0, 128},
    {255, 0, 255},
    {0, 128, 0},
    {0, 255, 0},
    {0, 128, 128},
    {0, 255, 255},
    {128, 128, 0},
    {255, 255, 0},
    {192, 192, 192},
    {255, 255, 255},
}};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> px;  // row-major, width * height colour codes
  uint64_t generation = 0;  // bumped by every change, so a presenter knows when to redraw

  Canvas() = default;
  Canvas(int w, int h, uint8_t fill) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t get(int x, int y) const {
    return inside(x, y) ? px[static_cast<size_t>(y) * width + x] : 0;
  }
  void put(int x, int y, uint8_t c) {
    if (inside(x, y)) px[static_cast<size_t>(y) * width + x] = c;
  }
  void touch() { ++generation; }
};

// What text stands in one cell of the window's text grid (the shadow kept for tests and replays).
struct TextCell {
  std::string
      text;  // cp932: one byte, or the two bytes of a full-width character in its first cell
  bool trail = false;  // second cell of a full-width character
  int colour = 7;      // text colour code it was printed in
  bool operator==(const TextCell&) const = default;
};

}  // namespace pk
