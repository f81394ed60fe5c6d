#include "platform/png_write.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pk {

bool write_png(const std::string& path, const Canvas& canvas, const std::array<Rgb, 16>& palette,
               int width, int height) {
  const int w = std::clamp(width, 0, canvas.width), h = std::clamp(height, 0, canvas.height);
  if (w == 0 || h == 0) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Rows are prepared before libpng may jump back here, so nothing needing a destructor is made
  // between setjmp and the end.
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    std::copy_n(canvas.px.begin() + static_cast<ptrdiff_t>(y) * canvas.width, w,
                pixels.begin() + static_cast<ptrdiff_t>(y) * w);
    rows[static_cast<size_t>(y)] = pixels.data() + static_cast<ptrdiff_t>(y) * w;
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  volatile bool ok = false;  // set after setjmp: kept in memory across a jump back
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(f) == 0 && ok;
}

bool write_png(const std::string& path, const Canvas& canvas, const std::array<Rgb, 16>& palette) {
  return write_png(path, canvas, palette, canvas.width, canvas.height);
}

}  // namespace pk
