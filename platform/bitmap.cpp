#include "platform/bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/resources.h"
#include "platform/screen.h"

namespace pk {

namespace {

constexpr long kBitmapSideLimit = 4096;

long whole(double v) {
  if (!std::isfinite(v)) return 0;
  return std::lround(std::clamp(v, -1e15, 1e15));
}

// A new picture in the bitmap, its drawing state as for a new object.
void replace_canvas(Bitmap& b, Canvas c) {
  c.generation = b.canvas.generation + 1;
  b.canvas = std::move(c);
  b.pen_x = b.pen_y = 0;
}

bool g_screen_kept = false;

}  // namespace

void new_bitmap(Bitmap& b) {
  replace_canvas(b, Canvas());
  b.pen_width = 1;
  b.fill_pattern = kFillSolid;
  b.drawing_colour = 15;
  b.exists = true;
  b.name.clear();
}

void load_bitmap(Bitmap& b, const std::string& resource_name) {
  const Picture* p = find_picture(resource_name);
  if (!p) raise_error(kErrIllegalCall, "no bitmap resource " + resource_name);
  Canvas c(p->width, p->height, 0);
  c.px = p->px;
  replace_canvas(b, std::move(c));
  b.exists = true;
  b.name = p->name;
}

void make_blank_bitmap(Bitmap& b, double width, double height) {
  const long w = std::clamp<long>(whole(width), 0, kBitmapSideLimit);
  const long h = std::clamp<long>(whole(height), 0, kBitmapSideLimit);
  replace_canvas(b, Canvas(static_cast<int>(w), static_cast<int>(h), 15));
  b.exists = true;
  b.name.clear();
}

void delete_bitmap(Bitmap& b) {
  replace_canvas(b, Canvas());
  b.exists = false;
  b.name.clear();
}

void copy_bitmap_piece(Surface& destination, double x, double y, double width, double height,
                       const Surface& source, double sx, double sy) {
  const Canvas& src = source.canvas;
  Canvas& dst = destination.canvas;
  long dx = whole(x), dy = whole(y), w = whole(width), h = whole(height);
  long ox = whole(sx), oy = whole(sy);
  // Cut the rectangle to what lies inside both pictures.
  auto cut = [](long& d, long& s, long& n, long dlimit, long slimit) {
    const long lead = std::max({0L, -d, -s});
    d += lead;
    s += lead;
    n -= lead;
    n = std::min({n, dlimit - d, slimit - s});
  };
  cut(dx, ox, w, dst.width, src.width);
  cut(dy, oy, h, dst.height, src.height);
  if (w <= 0 || h <= 0) return;
  // Rows are taken out first so that a copy within one picture sees the picture as it was.
  std::vector<uint8_t> piece(static_cast<size_t>(w) * h);
  for (long r = 0; r < h; ++r)
    std::copy_n(src.px.begin() + (oy + r) * src.width + ox, w, piece.begin() + r * w);
  for (long r = 0; r < h; ++r)
    std::copy_n(piece.begin() + r * w, w, dst.px.begin() + (dy + r) * dst.width + dx);
  dst.touch();
}

void copy_bitmap_piece(double x, double y, double width, double height, const Surface& source,
                       double sx, double sy) {
  copy_bitmap_piece(window(), x, y, width, height, source, sx, sy);
}

void show_bitmap(Surface& destination, const Surface& source, double x, double y) {
  copy_bitmap_piece(destination, x, y, source.canvas.width, source.canvas.height, source, 0, 0);
}

void show_bitmap(const Surface& source, double x, double y) { show_bitmap(window(), source, x, y); }

void show_bitmap_scaled(Surface& destination, double x, double y, double width, double height,
                        const Surface& source, double sx, double sy, double sw, double sh) {
  const long dx = whole(x), dy = whole(y), w = whole(width), h = whole(height);
  const long ox = whole(sx), oy = whole(sy), ow = whole(sw), oh = whole(sh);
  if (w <= 0 || h <= 0 || ow <= 0 || oh <= 0) return;
  const Canvas src = source.canvas;  // a copy: source and destination may be one picture
  Canvas& dst = destination.canvas;
  const long x0 = std::max(dx, 0L), x1 = std::min(dx + w, static_cast<long>(dst.width));
  const long y0 = std::max(dy, 0L), y1 = std::min(dy + h, static_cast<long>(dst.height));
  for (long py = y0; py < y1; ++py) {
    // 128-bit products: sizes may be far beyond the pictures.
    const long syy = oy + static_cast<long>(static_cast<__int128>(py - dy) * oh / h);
    for (long px = x0; px < x1; ++px) {
      const long sxx = ox + static_cast<long>(static_cast<__int128>(px - dx) * ow / w);
      // Pixels whose source lies outside the source picture are left as they are.
      if (sxx >= 0 && syy >= 0 && sxx < src.width && syy < src.height)
        dst.px[static_cast<size_t>(py) * dst.width + px] =
            src.px[static_cast<size_t>(syy) * src.width + sxx];
    }
  }
  dst.touch();
}

void show_bitmap_scaled(double x, double y, double width, double height, const Surface& source,
                        double sx, double sy, double sw, double sh) {
  show_bitmap_scaled(window(), x, y, width, height, source, sx, sy, sw, sh);
}

Surface& screen_surface(int) { return window(); }
void release_surface(Surface&) {}
void keep_screen_image(int, int on) { g_screen_kept = on != 0; }
bool screen_image_kept() { return g_screen_kept; }

}  // namespace pk
