// The fixed-pitch Japanese gothic, rendered with FreeType in one colour (no grey levels) so that
// it sits in the indexed canvas exactly. Text arrives as cp932 bytes; each character is decoded
// only to pick its glyph.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace pk {

// One character of a cp932 text: how many bytes it takes, how many half-width cells it fills,
// and its code point (0 for a blank cell: control characters, undefined bytes, a stray lead byte).
struct Cp932Char {
  int bytes = 1;
  int cells = 1;
  char32_t code = 0;
  bool stray_lead = false;  // a lead byte without its trail byte
};
Cp932Char next_cp932_char(const std::string& text, size_t pos);

// A rendered glyph: `on` holds width x height pixels, placed at (left, top) inside its character
// box (cells half-width cells at the given size and factors).
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> on;
};

// Font sizes 32 (cells 16 x 33) and 16 (cells 8 x 16); anything else is taken as 16.
int font_cell_width(int font_size);
int font_cell_height(int font_size);

// The glyph of a code point at a size, enlarged by whole factors, cached after the first use.
const GlyphImage& glyph_image(char32_t code, int font_size, int width_factor, int height_factor,
                              int cells);

// Draws one character's glyph with its box's top-left at (x, y), in colour; the pixels stay inside
// the box and the canvas.
void draw_glyph(Canvas& canvas, const Cp932Char& ch, int x, int y, int font_size, int width_factor,
                int height_factor, uint8_t colour);

// The font file in use (for diagnostics and tests).
const std::string& font_file();

// Where the gothic's file is, as the start finds it: the file that cache_file names while it is
// the one found there (the same size and modification time, the face named IPAGothic), else the
// one fontconfig finds, which is then written to cache_file ("" keeps no cache); "" when there is
// none. The program's cache file is "font" in the user's cache folder (user_cache.h).
std::string locate_font_file(const std::string& cache_file);

}  // namespace pk
