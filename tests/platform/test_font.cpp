// cp932 characters to cells and glyphs, and glyphs kept inside their cells.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "tests/host_files.h"

namespace pk {
namespace {

TEST(Font, Cp932CharactersAndTheirCells) {
  struct Case {
    std::string text;
    int bytes, cells;
    char32_t code;
    bool stray;
  };
  const Case cases[] = {
      {"A", 1, 1, U'A', false},    {"\\", 1, 1, 0x5C, false},  // the face's yen sign, at half width
      {"あ", 2, 2, U'あ', false},  {"漢", 2, 2, U'漢', false},
      {"～", 2, 2, 0xFF5E, false},  // the cp932 mapping, not the wave dash
      {"ｱ", 1, 1, 0xFF71, false},   // half-width katakana: one byte, one cell
      {" ", 1, 1, 0, false},       {"\x08", 1, 1, 0, false},  // control characters are blank cells
      {"\x1c", 1, 1, 0, false},    {"\x81", 1, 1, 0, true},   // a lead byte at the end
      {"\x81 ", 1, 1, 0, true},  // a lead byte before a byte that cannot follow it
      {"\xA0", 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    const Cp932Char ch = next_cp932_char(c.text, 0);
    EXPECT_EQ(ch.bytes, c.bytes) << c.text;
    EXPECT_EQ(ch.cells, c.cells) << c.text;
    EXPECT_EQ(ch.code, c.code) << c.text;
    EXPECT_EQ(ch.stray_lead, c.stray) << c.text;
  }
}

TEST(Font, TheGothicIsFound) {
  EXPECT_NE(font_file().find("ipag.ttf"), std::string::npos) << font_file();
}

// What a start remembers of the file it found the gothic in: its path, size and modification time.
std::string remembered(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return "";
  return path + "\n" + std::to_string(st.st_size) + "\n" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "\n";
}

// A start takes the file its cache names only while that is still the gothic it found; a stale or
// wrong cache falls back to fontconfig's search, and the search mends the cache.
TEST(Font, TheFontFileCacheIsTrustedOnlyWhileItNamesTheGothicAsFound) {
  const std::string dir = make_temp_folder("pk-font-cache");
  ASSERT_FALSE(dir.empty());
  const std::string cache = dir + "/font";
  const std::string found = locate_font_file("");  // the search alone
  ASSERT_NE(found.find("ipag.ttf"), std::string::npos) << found;
  // A copy of the gothic elsewhere: taken from the cache, it shows that the search was skipped.
  const std::string copy = dir + "/gothic.ttf";
  ASSERT_TRUE(write_host_file(copy, read_host_file(found)));
  const std::string proportional = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
  const std::string no_font = dir + "/no-font.ttf";
  ASSERT_TRUE(write_host_file(no_font, "not a font"));

  EXPECT_EQ(locate_font_file(cache), found) << "no cache yet";
  EXPECT_EQ(read_host_file(cache), remembered(found)) << "the search is remembered";

  struct Case {
    const char* what;
    std::function<std::string()> cache_text;  // written over a fresh copy of the gothic
    std::function<void()> then;               // what happens to the files after that
    std::string expected;
  };
  const auto of = [](const std::string& path) { return [path] { return remembered(path); }; };
  const auto text = [](const char* t) { return [t] { return std::string(t); }; };
  const Case cases[] = {
      {"the file as found", of(copy), [] {}, copy},
      {"the file changed since", of(copy),
       [&] { write_host_file(copy, read_host_file(found) + "x"); }, found},
      {"the file gone", of(copy), [&] { std::remove(copy.c_str()); }, found},
      {"another face", of(proportional), [] {}, found},
      {"no font at all", of(no_font), [] {}, found},
      {"a path of no file", text("/nowhere/ipag.ttf\n1\n1.0\n"), [] {}, found},
      {"a relative path", text("ipag.ttf\n"), [] {}, found},
      {"an empty cache", text(""), [] {}, found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_host_file(copy, read_host_file(found)));
    const std::string cache_text = c.cache_text();
    ASSERT_TRUE(write_host_file(cache, cache_text));
    c.then();
    EXPECT_EQ(locate_font_file(cache), c.expected);
    // A cache that was not taken names the search's answer for the next start.
    EXPECT_EQ(read_host_file(cache), c.expected == found ? remembered(found) : cache_text);
  }
  // A cache that cannot be written keeps the search's answer all the same.
  EXPECT_EQ(locate_font_file(dir + "/no-folder/font"), found);
  remove_tree(dir);
}

TEST(Font, GlyphsSitInsideTheirCells) {
  for (int size : {32, 16}) {
    for (const char* t : {"A", "g", "\\", "_", "ｱ", "ﾟ", "あ", "漢", "ぎ", "】", "～"}) {
      const Cp932Char ch = next_cp932_char(t, 0);
      const GlyphImage& g = glyph_image(ch.code, size, 1, 1, ch.cells);
      const int box_w = font_cell_width(size) * ch.cells, box_h = font_cell_height(size);
      EXPECT_GT(g.width * g.height, 0) << t << " at " << size;
      EXPECT_GE(g.left, 0) << t;
      EXPECT_GE(g.top, 0) << t;
      EXPECT_LE(g.left + g.width, box_w) << t << " at " << size;
      EXPECT_LE(g.top + g.height, box_h) << t << " at " << size;
    }
  }
  // A full-width character really uses its second cell; "g" goes below "A"'s baseline.
  const GlyphImage& a = glyph_image(U'あ', 32, 1, 1, 2);
  EXPECT_GT(a.left + a.width, 20);
  const GlyphImage& A = glyph_image(U'A', 32, 1, 1, 1);
  const GlyphImage& g = glyph_image(U'g', 32, 1, 1, 1);
  EXPECT_GT(g.top + g.height, A.top + A.height);
}

// The bounding box of the pixels of one colour.
struct Extent {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Extent extent(const Canvas& c, uint8_t colour) {
  Extent e;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.get(x, y) == colour) {
        e.x0 = std::min(e.x0, x);
        e.y0 = std::min(e.y0, y);
        e.x1 = std::max(e.x1, x);
        e.y1 = std::max(e.y1, y);
      }
  return e;
}

TEST(Font, DrawTextOnABitmapUsesTheSixteenPixelFontEnlargedByTheFactors) {
  Bitmap b;
  make_blank_bitmap(b, 120, 80);
  draw_text(b, "あA", 10, 5, 1, 1, 2);
  const Extent one = extent(b.canvas, 2);
  EXPECT_GE(one.x0, 10);
  EXPECT_GE(one.y0, 5);
  EXPECT_LT(one.x1, 10 + 16 + 8);  // full-width 16 px, half-width 8 px
  EXPECT_LT(one.y1, 5 + 16);
  EXPECT_GT(one.x1, 10 + 16);  // the "A" stands after the 16-pixel "あ"

  make_blank_bitmap(b, 120, 80);
  draw_text(b, "あA", 10, 5, 2, 3, 2);
  const Extent big = extent(b.canvas, 2);
  EXPECT_LT(big.x1, 10 + 2 * 24);
  EXPECT_LT(big.y1, 5 + 3 * 16);
  EXPECT_GT(big.x1, 10 + 2 * 16);
  EXPECT_GT(big.y1 - big.y0, 2 * (one.y1 - one.y0));
  for (uint8_t p : b.canvas.px) EXPECT_TRUE(p == 2 || p == 15);  // characters only
}

}  // namespace
}  // namespace pk
