// Bitmap objects, the built-in pictures, copies between pictures, and PNG captures.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/png_write.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "tests/platform/gfx_art.h"

namespace pk {
namespace {

Bitmap picture(int w, int h, const std::string& rows) {
  Bitmap b;
  new_bitmap(b);
  b.canvas = Canvas(w, h, 0);
  for (size_t i = 0; i < rows.size(); ++i)
    b.canvas.px[i] = static_cast<uint8_t>(std::stoi(rows.substr(i, 1), nullptr, 16));
  return b;
}

TEST(Bitmap, BuiltInPicturesAreFoundWithoutRegardToCase) {
  Bitmap b;
  new_bitmap(b);
  EXPECT_EQ(b.canvas.width, 0);
  load_bitmap(b, "PkTest");
  EXPECT_EQ(b.name, "PKTEST");
  EXPECT_EQ(art(b.canvas), "01234567\n89abcdef\nffffffff\nf000000f\n");
  try {
    load_bitmap(b, "NOSUCH");
    FAIL();
  } catch (const PkError& e) {
    EXPECT_EQ(e.number(), kErrIllegalCall);
  }
  make_blank_bitmap(b, 3.4, 2.5);  // white, sizes rounded
  EXPECT_EQ(art(b.canvas), "fff\nfff\nfff\n");
  delete_bitmap(b);
  EXPECT_FALSE(b.exists);
  EXPECT_EQ(b.canvas.px.size(), 0u);
}

TEST(Bitmap, PictureTextIsCheckedWhenRead) {
  Picture p;
  std::string why;
  EXPECT_TRUE(parse_picture("# c\nAB 2 1\n0f\n", p, &why)) << why;
  EXPECT_EQ(p.px, (std::vector<uint8_t>{0, 15}));
  EXPECT_FALSE(parse_picture("AB 2 1\n0g\n", p, &why));
  EXPECT_FALSE(parse_picture("AB 2 2\n00\n", p, &why));
  EXPECT_FALSE(parse_picture("AB 2 1\n000\n", p, &why));
  EXPECT_FALSE(parse_picture("AB two 1\n", p, &why));
}

TEST(Bitmap, CopyPieceLeavesOutWhatFallsOutsideEitherPicture) {
  const Bitmap src = picture(3, 3, "123456789");
  struct Case {
    double x, y, w, h, sx, sy;
    const char* want;  // the 4 x 4 destination afterwards
  };
  const Case cases[] = {
      {0, 0, 3, 3, 0, 0, "1230\n4560\n7890\n0000\n"},
      {2, 2, 3, 3, 0, 0, "0000\n0000\n0012\n0045\n"},    // past the destination's edge
      {-1, -2, 3, 3, 0, 0, "8900\n0000\n0000\n0000\n"},  // before it
      {0, 0, 4, 4, 1, 1, "5600\n8900\n0000\n0000\n"},    // past the source's edge
      {1, 1, 3, 3, -1, -1, "0000\n0000\n0012\n0045\n"},  // before the source
      {0.5, 0, 1, 1, 2, 2, "0900\n0000\n0000\n0000\n"},  // a fractional x is rounded
      {0, 0, -2, 3, 0, 0, "0000\n0000\n0000\n0000\n"},   // nothing to copy
      {0, 0, 3, 3, 5, 0, "0000\n0000\n0000\n0000\n"},
      {-1e12, -1e12, 1e13, 1e13, -1e12, -1e12, "1230\n4560\n7890\n0000\n"},
      {1e12, 0, 3, 3, 0, 0, "0000\n0000\n0000\n0000\n"},
  };
  for (const Case& c : cases) {
    Bitmap dst = picture(4, 4, "0000000000000000");
    copy_bitmap_piece(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy);
    EXPECT_EQ(art(dst.canvas), c.want) << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
  }
  // Within one picture the copy sees the picture as it was.
  Bitmap same = picture(4, 1, "1234");
  copy_bitmap_piece(same, 1, 0, 3, 1, same, 0, 0);
  EXPECT_EQ(art(same.canvas), "1123\n");
}

TEST(Bitmap, TheWindowIsASourceAndADestinationBelowTheVisibleArea) {
  window().reset();
  keep_screen_image(0, 1);
  EXPECT_TRUE(screen_image_kept());
  fill_box(at(100, 500), at(109, 549), 4, 12);  // drawn below y 479, read back later
  Surface& screen = screen_surface(0);
  Bitmap b;
  new_bitmap(b);
  make_blank_bitmap(b, 12, 52);
  copy_bitmap_piece(b, 1, 1, 10, 50, screen, 100, 500);
  EXPECT_EQ(art(b.canvas, 0, 0, 12, 3), "ffffffffffff\nf4444444444f\nf4cccccccc4f\n");
  show_bitmap(b, 630, 470);  // partly outside the visible area and the canvas
  EXPECT_EQ(window().canvas.get(631, 471), 4);
  copy_bitmap_piece(795, 595, 10, 10, b, 0, 0);
  EXPECT_EQ(window().canvas.get(799, 599), 12);
  // Within the window: the piece below the visible area copied up into it.
  copy_bitmap_piece(screen, 10, 10, 10, 50, screen, 100, 500);
  EXPECT_EQ(window().canvas.get(10, 10), 4);
  EXPECT_EQ(window().canvas.get(11, 11), 12);
  release_surface(screen);
}

TEST(Bitmap, ScaledCopyIsNearestNeighbour) {
  const Bitmap src = picture(2, 2, "1234");
  Bitmap dst = picture(5, 4, "00000000000000000000");
  show_bitmap_scaled(dst, 0, 0, 4, 4, src, 0, 0, 2, 2);
  EXPECT_EQ(art(dst.canvas), "11220\n11220\n33440\n33440\n");
  show_bitmap_scaled(dst, 3, 0, 2, 1, src, 1, 1, 1, 1);  // one pixel stretched, cut at the edge
  EXPECT_EQ(art(dst.canvas, 0, 0, 5, 1), "11244\n");
}

// Pixels of a palette PNG, as colour indices, and its palette.
bool read_png(const std::string& path, int& w, int& h, std::vector<uint8_t>& px,
              std::vector<png_color>& pal) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    px.clear();
    for (int y = 0; y < h; ++y) px.insert(px.end(), rows[y], rows[y] + w);
    png_colorp colours = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &colours, &n);
    pal.assign(colours, colours + n);
    ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

TEST(Bitmap, PngHoldsTheVisiblePixelsThroughThePalette) {
  window().reset();
  set_palette_colour(4, 80, 255, 0);
  fill_box(at(0, 0), at(639, 479), 2);
  draw_circle(at(320, 240), 100, 15, 1, 0, 0, true, 4);
  set_colour(15, 2);
  locate_cursor(2, 1);
  print_text("たしざん(1) 3+4=?合不～\\漢字ｶﾅ");
  draw_text("あ", 600, 400, 2, 2, 13);
  const std::string path = testing::TempDir() + "pk_screen_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(write_png(path, window().canvas, window().palette, 640, 480));
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  std::vector<png_color> pal;
  ASSERT_TRUE(read_png(path, w, h, px, pal));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ASSERT_EQ(pal.size(), 16u);
  EXPECT_EQ(pal[4].red, 255);
  EXPECT_EQ(pal[4].green, 80);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(px[y * w + x], window().canvas.get(x, y)) << x << "," << y;
  if (!getenv("PK_KEEP_PNG")) std::remove(path.c_str());
  EXPECT_FALSE(write_png("/nonexistent-dir/x.png", window().canvas, window().palette));
}

}  // namespace
}  // namespace pk
