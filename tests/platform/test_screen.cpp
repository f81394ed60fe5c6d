// The window: cells, text colours, the text-grid shadow, the print position shared with the pen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace pk {
namespace {

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { window().reset(); }
  // The colours found in a pixel rectangle.
  static std::set<int> colours(int x, int y, int w, int h) {
    std::set<int> s;
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) s.insert(window().canvas.get(c, r));
    return s;
  }
};

TEST_F(Screen, FullWidthTextFillsTwoColumnsEachAtSize32) {
  locate_cursor(2, 3);
  print_text("あいう", kSemi);
  for (int c = 2; c <= 7; ++c) {
    const TextCell& cell = window_text_cell(c, 3);
    EXPECT_EQ(cell.trail, c % 2 == 1) << c;
    EXPECT_EQ(cell.colour, 7);
  }
  EXPECT_EQ(window_text_cell(2, 3).text, "あ");
  EXPECT_EQ(window_text_cell(6, 3).text, "う");
  EXPECT_TRUE(window_text_cell(8, 3).text.empty());
  EXPECT_EQ(window_text_row(3), "  あいう");
  EXPECT_EQ(cursor_pixel_position(0), 16 * 8);
  EXPECT_EQ(cursor_pixel_position(1), 33 * 3);
  // The glyphs lie in the cells' pixels (x 32-127, y 99-131) and nowhere else.
  EXPECT_EQ(colours(32, 99, 96, 33), (std::set<int>{0, 15}));
  EXPECT_EQ(colours(0, 0, 800, 99), std::set<int>{0});
  EXPECT_EQ(colours(128, 99, 672, 33), std::set<int>{0});
  EXPECT_EQ(colours(0, 132, 800, 468), std::set<int>{0});
}

TEST_F(Screen, SixteenPixelFontHasCellsOfEightBySixteen) {
  set_font_size(16);
  EXPECT_EQ(get_font_size(), 16);
  int cols = 0, rows = 0;
  window_text_grid(&cols, &rows);
  EXPECT_EQ(cols, 100);
  EXPECT_EQ(rows, 37);
  locate_cursor(2, 3);
  print_text("Aあ", kSemi);
  EXPECT_EQ(cursor_pixel_position(0), 8 * 5);
  EXPECT_EQ(cursor_pixel_position(1), 48);
  EXPECT_EQ(window_text_row(3), "  Aあ");
  EXPECT_EQ(colours(16, 48, 24, 16), (std::set<int>{0, 15}));
  EXPECT_EQ(colours(0, 64, 800, 536), std::set<int>{0});
}

TEST_F(Screen, HalfWidthKatakanaAndStrayLeadBytesTakeOneCell) {
  print_text("ｱｲ\x81", kSemi);  // the lead byte ends the text
  print_text("\x81 B", kSemi);  // a lead byte before a blank
  EXPECT_EQ(cursor_pixel_position(0), 16 * 6);
  EXPECT_EQ(window_text_row(0), "ｱｲ   B");
  EXPECT_EQ(colours(32, 0, 48, 33), std::set<int>{0});  // the stray bytes drew nothing
}

TEST_F(Screen, LineEndsSemicolonsAndPrintZones) {
  print_text("A", kComma, "B", kSemi);
  EXPECT_EQ(window_text_cell(14, 0).text, "B");
  print_text(kComma, "C");  // from column 15 to the next zone, 28; then a line end
  EXPECT_EQ(window_text_cell(28, 0).text, "C");
  EXPECT_EQ(cursor_pixel_position(0), 0);
  EXPECT_EQ(cursor_pixel_position(1), 33);
  print_text("D", "E");  // items without a separator stand side by side
  EXPECT_EQ(window_text_row(1), "DE");
  print_text();
  EXPECT_EQ(cursor_pixel_position(1), 33 * 3);
  // A line end at the bottom never scrolls: the cursor just goes on below.
  locate_cursor(0, 12);
  print_text("X");
  print_text("Y");
  EXPECT_EQ(cursor_pixel_position(1), 33 * 14);
  EXPECT_EQ(window_text_row(12), "X");
  EXPECT_EQ(window_text_row(13), "Y");
  EXPECT_EQ(window_text_row(0), "A             B             C");
}

TEST_F(Screen, LocateCursorWithEitherPartLeftOut) {
  locate_cursor(5, 2);
  locate_cursor(std::nullopt, 4);
  EXPECT_EQ(cursor_pixel_position(0), 80);
  EXPECT_EQ(cursor_pixel_position(1), 132);
  locate_cursor(7);
  EXPECT_EQ(cursor_pixel_position(0), 112);
  EXPECT_EQ(cursor_pixel_position(1), 132);
  locate_cursor(-3, 40);  // off the grid is allowed; printing there draws nothing
  print_text("あ", kSemi);
  EXPECT_EQ(cursor_pixel_position(0), -16);
  EXPECT_EQ(colours(0, 0, 800, 600), std::set<int>{0});
  set_colour(12);  // reversed cells are cut at the edges too
  locate_cursor(60, 2);
  print_text("AB");
  locate_cursor(-1, 0);
  print_text("AB");
  EXPECT_EQ(colours(0, 0, 16, 33), (std::set<int>{0, 9}));
  EXPECT_EQ(colours(16, 0, 784, 600), std::set<int>{0});
}

TEST_F(Screen, TheTextCursorAndThePenAreOnePosition) {
  move_pen(at(100, 50));
  print_text("A", kSemi);
  EXPECT_EQ(cursor_pixel_position(0), 116);
  EXPECT_EQ(cursor_pixel_position(1), 50);
  EXPECT_NE(colours(100, 50, 16, 33).count(15), 0u);
  // A figure starting at the current point starts right after the printed text.
  draw_line(here(), step(3, 0), 5);
  EXPECT_EQ(window().canvas.get(116, 50), 5);
  EXPECT_EQ(window().canvas.get(119, 50), 5);
  // Its end is where the next print starts; a box's second corner likewise.
  EXPECT_EQ(cursor_pixel_position(0), 119);
  draw_box(at(10, 20), step(30, 40), 3);
  EXPECT_EQ(cursor_pixel_position(0), 40);
  EXPECT_EQ(cursor_pixel_position(1), 60);
  locate_cursor(1, 1);
  set_pixel(here(), 9);
  EXPECT_EQ(window().canvas.get(16, 33), 9);
}

TEST_F(Screen, TextColoursBrightDimAndReversed) {
  // Colours 0-7 draw only the characters, so a blank erases nothing.
  fill_box(at(0, 0), at(15, 32), 9);
  set_colour(7);
  locate_cursor(0, 0);
  print_text(" ", kSemi);
  EXPECT_EQ(colours(0, 0, 16, 33), std::set<int>{9});

  locate_cursor(0, 1);
  set_colour(2);  // red in the bright set
  print_text("A", kSemi);
  EXPECT_EQ(colours(0, 33, 16, 33), (std::set<int>{0, 5}));
  set_colour(2, -1, -1, 0);  // the dim set: maroon
  print_text("A", kSemi);
  EXPECT_EQ(colours(16, 33, 16, 33), (std::set<int>{0, 4}));
  set_colour(6);  // the palette mode stays: olive
  print_text("A", kSemi);
  EXPECT_EQ(colours(32, 33, 16, 33), (std::set<int>{0, 12}));
  EXPECT_EQ(colours(0, 33, 16, 33), (std::set<int>{0, 5}));  // text already shown keeps its colour

  // 8-15: the cell filled with the colour of code - 8, the characters in the background colour.
  set_colour(11, 2, -1, 4);
  locate_cursor(0, 2);
  print_text("あ", kSemi);
  EXPECT_EQ(colours(0, 66, 32, 33), (std::set<int>{7, 2}));
  EXPECT_EQ(window().canvas.get(0, 66), 7);
  EXPECT_EQ(window().canvas.get(31, 98), 7);
  EXPECT_EQ(window_text_cell(0, 2).colour, 11);
  const int bright[8] = {0, 3, 5, 7, 9, 11, 13, 15}, dim[8] = {1, 2, 4, 6, 8, 10, 12, 14};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(text_graphics_colour(c, 4), bright[c]);
    EXPECT_EQ(text_graphics_colour(c, 0), dim[c]);
  }
}

TEST_F(Screen, ClearScreenPaintsTheBackgroundAndEmptiesTheGrid) {
  print_text("あいう");
  set_colour(-1, 2);
  clear_screen();
  EXPECT_EQ(colours(0, 0, 800, 600), std::set<int>{2});
  EXPECT_EQ(window_text_row(0), "");
  EXPECT_EQ(cursor_pixel_position(0), 0);
  EXPECT_EQ(cursor_pixel_position(1), 0);
}

TEST_F(Screen, OverprintingHalfAFullWidthCharacterEmptiesItsOtherHalf) {
  print_text("あい", kSemi);
  locate_cursor(1, 0);
  print_text("x", kSemi);
  locate_cursor(2, 0);
  print_text("yz", kSemi);  // over both halves of い
  EXPECT_EQ(window_text_row(0), " xyz");
  EXPECT_FALSE(window_text_cell(0, 0).trail);
  EXPECT_TRUE(window_text_cell(0, 0).text.empty());
  fill_box(at(0, 0), at(40, 40), 4);  // cells 0 and 1 wholly covered, cell 2 in part
  EXPECT_EQ(window_text_row(0), "  yz");
}

TEST_F(Screen, TextAFilledFigureCoversWhollyLeavesTheGrid) {
  const auto row_of = [](int row, const std::string& text) {
    locate_cursor(0, row);
    print_text(text, kSemi);
  };
  row_of(0, "abcdefgh");
  fill_box(at(15, 0), at(48, 33), 2);  // cells 1 and 2 (x 16 to 47), from one pixel left of them
  EXPECT_EQ(window_text_row(0), "a  defgh");
  fill_box(at(64, 1), at(95, 33), 2);   // cells 4 and 5 less their top pixel row: both stay
  draw_box(at(96, 0), at(127, 40), 2);  // an outline covers nothing
  EXPECT_EQ(window_text_row(0), "a  defgh");

  row_of(1, "あいうえ");
  fill_box(at(16, 33), at(47, 65), 3);  // the right half of あ and the left half of い: both stay
  EXPECT_EQ(window_text_row(1), "あいうえ");
  fill_box(at(64, 33), at(127, 65), 3);  // う and え whole
  EXPECT_EQ(window_text_row(1), "あい");

  // Filled polygons, discs and flood fills forget what they cover too; a hatch shows what is
  // under it, and a sector is left to its arc.
  row_of(2, "ABCDEFGHIJ");
  draw_polygon(at(0, 66), {at(40, 66), at(40, 98), at(0, 98)}, 5, true, 5);
  draw_circle(at(112, 82), 40, 5, 1, 0, 0, true, 5);
  EXPECT_EQ(window_text_row(2), "  CDE    J");  // the polygon's fill and outline; the disc
  row_of(3, "KLMNOP");
  draw_box(at(0, 98), at(49, 132), 7);
  fill_area(at(10, 110), {7}, 9);  // inside the outline: x 1 to 48, cells 1 and 2 wholly
  EXPECT_EQ(window_text_row(3), "K  NOP");
  row_of(4, "QRST");
  set_fill_pattern(6);
  fill_box(at(0, 132), at(63, 164), 1);
  EXPECT_EQ(window_text_row(4), "QRST");
  set_fill_pattern(0);
  draw_circle(at(32, 148), 60, 5, 1, 0.25, 0.5, true, 5);
  EXPECT_EQ(window_text_row(4), "QRST");
}

// What the overprint hook hears: a cell where a different glyph lands on one whose ink still
// shows there. Printed blanks draw nothing, so they leave the ink; a fill over the whole cell, a
// reversed character or the same glyph again does not count.
TEST_F(Screen, TheOverprintHookCountsGlyphsOnGlyphsStillShowing) {
  std::vector<std::string> heard;
  window().on_overprint = [&heard](const Window::Overprint& o) {
    heard.push_back(std::to_string(o.column) + "," + std::to_string(o.row) + " " + o.under + ">" +
                    o.over);
  };
  const auto at_cell = [](int column, int row, int colour, const std::string& text) {
    set_colour(colour);
    locate_cursor(column, row);
    print_text(text, kSemi);
  };
  at_cell(30, 0, 6, "大きい");
  at_cell(30, 0, 2, "小さい");  // over every cell but い's
  at_cell(30, 1, 6, "12");
  at_cell(30, 1, 6, "   ");  // the blanks leave 12 showing
  at_cell(30, 1, 6, " 3");
  at_cell(30, 2, 6, "AB");
  fill_box(at(480, 66), step(15, 32), 0);  // A's cell wholly, B's not
  at_cell(30, 2, 6, "CD");
  at_cell(30, 3, 6, "xy");
  at_cell(30, 3, 13, "z");  // reversed: its cell is filled first, z shows in the paper's holes
  at_cell(30, 3, 6, "xy");  // y again is no overprint
  EXPECT_EQ(heard, (std::vector<std::string>{"30,0 大>小", "31,0 大>小", "32,0 き>さ", "33,0 き>さ",
                                             "31,1 2>3", "31,2 B>D", "30,3 z>x"}));
  window().on_overprint = nullptr;
}

TEST_F(Screen, NumbersAndTemplates) {
  print_text("n=", 5, "m=", -2.5, kSemi);
  EXPECT_EQ(window_text_row(0), "n= 5 m=-2.5");
  locate_cursor(0, 1);
  print_using(" !年##組    ", "3", 5);
  EXPECT_EQ(window_text_row(1), " 3年 5組");
  EXPECT_EQ(cursor_pixel_position(1), 66);
  print_using("##", 7, kSemi);
  EXPECT_EQ(cursor_pixel_position(0), 32);
}

TEST_F(Screen, WindowSettingsAreRecorded) {
  set_window_size(639, 479);
  EXPECT_EQ(window().visible_width, 640);
  EXPECT_EQ(window().visible_height, 480);
  set_window_size(800, 600);
  EXPECT_EQ(window().visible_width, 800);
  EXPECT_EQ(window().visible_height, 600);
  set_palette_colour(4, 80, 255, 0);  // code, green, red, blue
  EXPECT_EQ(window().palette[4].r, 255);
  EXPECT_EQ(window().palette[4].g, 80);
  EXPECT_EQ(window().palette[4].b, 0);
  set_font_face("X");
  EXPECT_EQ(get_font_face(), "X");
  set_coordinate_mode(1);
  EXPECT_EQ(get_coordinate_mode(), 1);
  // The teacher's size and back: the grid follows the cells.
  print_text("A");
  set_font_size(16);
  set_font_size(32);
  int cols = 0, rows = 0;
  window_text_grid(&cols, &rows);
  EXPECT_EQ(cols, 50);
  EXPECT_EQ(rows, 18);
  EXPECT_EQ(window_text_row(0), "");
}

TEST_F(Screen, DrawTextUsesTheWindowFont) {
  set_colour(-1, -1, 13);
  draw_text("あ", 40, 100);  // 32 x 33 at size 32, in the drawing colour
  std::set<int> in = colours(40, 100, 32, 33);
  EXPECT_EQ(in, (std::set<int>{0, 13}));
  EXPECT_EQ(colours(0, 0, 800, 100), std::set<int>{0});
  EXPECT_EQ(colours(72, 100, 728, 33), std::set<int>{0});
  EXPECT_EQ(colours(0, 133, 800, 467), std::set<int>{0});
  EXPECT_NE(colours(56, 100, 16, 33).count(13), 0u);  // the right half is used too
  EXPECT_EQ(window_text_row(3), "");                  // drawn text is not in the grid
}

}  // namespace
}  // namespace pk
