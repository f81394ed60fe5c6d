// The question header, rules, cell boxes and PT0; the drawn glyphs; RND0; the template's tables
// and question blocks.
#include <algorithm>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/resources.h"
#include "platform/tables.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {
namespace {

using Frames = DrillTest;

TEST_F(Frames, NO0Header) {
  struct Case {
    double r, level, q, n;
    const char* header;
    int blanked_cells;
  };
  const Case cases[] = {
      {7, 1, 1, 7, "[5]1/7", 12},
      {0, 1, 3, 99, "[33]3/99", 12},
      {1, 4, 2, 0, "[32]2/1", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    window().reset();
    fill_box(at(0, 0), at(799, 40), 4);
    double n = c.n;
    NO0(c.r, c.level, c.q, n);
    EXPECT_TEXT(seen(0), std::string(" ") + c.header);
    EXPECT_EQ(colour_at(1, 0), 5);
    EXPECT_EQ(n, c.n == 0 ? 1 : c.n);
    // The header area was blanked: 9 or 12 cells from pixel 0, the row's 33 pixels.
    EXPECT_EQ(colours(16 * c.blanked_cells - 1, 0, 1, 33).count(4), 0u);
    EXPECT_EQ(window().canvas.get(16 * c.blanked_cells, 0), 4);
    EXPECT_EQ(window().canvas.get(0, 33), 4);
    EXPECT_EQ(cursor_pixel_position(1), 33);  // the line was ended
  }
}

TEST_F(Frames, NO0WritesTheCountBackIntoAnyNumericVariable) {
  int16_t n16 = 0;
  NO0(8, 1, 1, n16);
  EXPECT_EQ(n16, 1);
  float nf = 0;
  NO0(8, 1, 1, nf);
  EXPECT_EQ(nf, 1);
  NO0(8, 1, 1, 0);  // a constant is not written
}

TEST_F(Frames, WAKU0RulesOnRowsOneAndThree) {
  int w = 0;
  WAKU0(w);
  EXPECT_EQ(w, 32);
  const std::string rule = "    " + std::string(32, '=');
  EXPECT_TEXT(seen(1), rule);
  EXPECT_TEXT(seen(3), rule);
  EXPECT_EQ(colour_at(35, 3), 7);
  EXPECT_EQ(window().text_colour, 7);
  int five = 5;
  WAKU0(five);
  EXPECT_EQ(five, 5);
}

TEST_F(Frames, BoxesAtTheTextCursor) {
  struct Case {
    const char* name;
    void (*box)(double, double);
    int left, top, right, bottom;  // inclusive pixels, with the cursor at column 30, row 2
  };
  const Case cases[] = {
      {"BOX0", BOX0, 479, 66, 639, 99},
      {"BOX0M", BOX0M, 479, 67, 639, 97},
      {"BOX0S", BOX0S, 479, 66, 559, 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    locate_cursor(30, 2);
    c.box(10, 9);
    EXPECT_TRUE(all_colour(c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1, 9));
    EXPECT_EQ(window().canvas.get(c.left - 1, c.top), 0);
    EXPECT_EQ(window().canvas.get(c.right + 1, c.top), 0);
    EXPECT_EQ(window().canvas.get(c.left, c.top - 1), 0);
    EXPECT_EQ(window().canvas.get(c.left, c.bottom + 1), 0);
    EXPECT_EQ(cursor_pixel_position(0), 480);
    EXPECT_EQ(cursor_pixel_position(1), 66);
  }
}

TEST_F(Frames, BlankedMessageAreaThenTextFromColumnThirty) {
  locate_cursor(30, 0);
  print_text("ABCDEFGHIJ", kSemi);
  locate_cursor(30, 0);
  BOX0(10, 0);
  EXPECT_TRUE(all_colour(479, 0, 161, 34, 0));
  print_text("OK", kSemi);
  EXPECT_TEXT(seen(0), std::string(30, ' ') + "OK");
}

TEST_F(Frames, TheChallengeLineShowsARaisedBestAlone) {
  shared.BestScore = 7;
  show_challenge_line(5);
  shared.BestScore = 12;
  show_challenge_line(12);
  EXPECT_TEXT(seen(1, 4), "［あなたのきろくは 12 → 12 ］");
  EXPECT_TRUE(reads_only(4, 1, seen(1, 4)));
}

TEST_F(Frames, PT0StoresThePixelPositionAfterText) {
  locate_cursor(8, 3);
  print_text("あい", kSemi);
  PT0();
  EXPECT_EQ(shared.GlyphX, 192);
  EXPECT_EQ(shared.GlyphY, 99);
  EXPECT_EQ(cursor_pixel_position(0), 192);
}

TEST_F(Frames, KeyGlyphs) {
  struct Case {
    const char* name;
    void (*glyph)();
    int inside_x, inside_y;    // a point of the filled arrow
    int outside_x, outside_y;  // a point of the cap that the arrow leaves empty
  };
  const Case cases[] = {
      {"RY0", RY0, 12, 15, 12, 8}, {"LY0", LY0, 18, 15, 18, 8}, {"UY0", UY0, 15, 20, 8, 20},
      {"DY0", DY0, 16, 10, 8, 10}, {"RK0", RK0, 22, 8, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    shared.GlyphX = 100;
    shared.GlyphY = 200;
    shared.AnswerColour = 0;
    c.glyph();
    EXPECT_EQ(shared.AnswerColour, 15);
    for (int d : {0, 30}) {  // the cap's outline
      EXPECT_EQ(window().canvas.get(100 + d, 215), 15);
      EXPECT_EQ(window().canvas.get(115, 200 + d), 15);
    }
    EXPECT_EQ(window().canvas.get(100 + c.inside_x, 200 + c.inside_y), 15);
    EXPECT_EQ(window().canvas.get(100 + c.outside_x, 200 + c.outside_y), 0);
    EXPECT_TRUE(all_colour(131, 200, 10, 31, 0));
  }
}

TEST_F(Frames, LetterGlyphsKeepAnAnswerColourOfZero) {
  shared.GlyphX = 100;
  shared.GlyphY = 200;
  fill_box(at(90, 190), at(140, 240), 4);
  shared.AnswerColour = 0;
  X0();
  EXPECT_EQ(shared.AnswerColour, 0);
  EXPECT_EQ(window().canvas.get(110, 206), 0);  // on the first stroke, drawn in black
  shared.AnswerColour = 6;
  K03();
  EXPECT_EQ(window().canvas.get(106, 203), 6);
  EXPECT_EQ(window().pen_width, 1);
}

TEST_F(Frames, TextGoesOnRightAfterTheLitreSign) {
  locate_cursor(5, 4);
  print_text("2", kSemi);
  PT0();
  LL0();
  print_text("は", kSemi);
  EXPECT_EQ(cursor_pixel_position(0), 96 + 20 + 32);
  EXPECT_EQ(window().pen_width, 1);
  EXPECT_NE(colours(96, 132, 20, 33).count(15), 0u);  // the sign itself
  locate_cursor(5, 6);
  PT0();
  DL0();
  EXPECT_EQ(cursor_pixel_position(0), 80 + 30);
  EXPECT_EQ(cursor_pixel_position(1), 198);
  // The raised 3 leaves the point where its last stroke ends, 3 right of and 13 below the
  // origin, and the text goes on from there.
  locate_cursor(5, 8);
  PT0();
  shared.AnswerColour = 15;
  K03();
  EXPECT_EQ(cursor_pixel_position(0), 80 + 3);
  EXPECT_EQ(cursor_pixel_position(1), 264 + 13);
}

TEST_F(Frames, HandsSpanTheirStatedExtents) {
  struct Case {
    const char* name;
    void (*hand)(double, double, double);
    int left, right, top, bottom;  // offsets from the start point
  };
  const Case cases[] = {
      {"YUBIL", YUBIL, 0, 233, -137, 13},
      {"YUBIR", YUBIR, -50, 183, -150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    c.hand(300, 300, 15);
    int minx = 800, maxx = -1, miny = 600, maxy = -1;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (window().canvas.get(x, y) == 15) {
          minx = std::min(minx, x), maxx = std::max(maxx, x);
          miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    // Within the pen's width of the stated span.
    EXPECT_NEAR(minx, 300 + c.left, 2);
    EXPECT_NEAR(maxx, 300 + c.right, 2);
    EXPECT_NEAR(miny, 300 + c.top, 3);
    EXPECT_NEAR(maxy, 300 + c.bottom, 2);
    EXPECT_EQ(window().pen_width, 1);
  }
}

TEST_F(Frames, ZU0ChangesNothingVisible) {
  if (find_picture("ZU") == nullptr) GTEST_SKIP() << "the picture sheet is not built in yet";
  ZU0();
  EXPECT_TRUE(all_colour(0, 0, 640, 480, 0));
}

// RND0 --------------------------------------------------------------------------------------

std::vector<int> list(const std::array<int16_t, 11>& a, int n) {
  return std::vector<int>(a.begin() + 1, a.begin() + 1 + n);
}

TEST_F(Frames, RND0WorkedExample) {
  RND0_from_digits(9, " .734012");
  EXPECT_EQ(list(shared.Shuffle2, 9), (std::vector<int>{9, 3, 6, 8, 4, 5, 2, 7, 1}));
  EXPECT_EQ(list(shared.Shuffle3, 9), (std::vector<int>{1, 6, 5, 7, 8, 4, 3, 2, 9}));
  EXPECT_EQ(list(shared.Shuffle1, 9), (std::vector<int>{9, 5, 4, 2, 7, 8, 6, 3, 1}));
}

TEST_F(Frames, RND0ShortDigitTextSwapsTheRestWithPositionOne) {
  RND0_from_digits(4, " .5");
  // Step 1 swaps 1 with (5 mod 4) + 1 = 2; steps 2 to 4 swap with position 1.
  EXPECT_EQ(list(shared.Shuffle2, 4), (std::vector<int>{4, 2, 1, 3}));
}

TEST_F(Frames, RND0ZeroMeansNineAndElementsAboveNAreKept) {
  shared.Shuffle1.fill(-1);
  shared.Shuffle2.fill(-1);
  shared.Shuffle3.fill(-1);
  int n = 0;
  RND0(n);
  EXPECT_EQ(n, 9);
  for (auto* s : {&shared.Shuffle1, &shared.Shuffle2, &shared.Shuffle3}) {
    std::vector<int> v = list(*s, 9);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ((*s)[0], -1);
    EXPECT_EQ((*s)[10], -1);
  }
  // One swap sequence applied once, twice and three times.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(shared.Shuffle3[k], shared.Shuffle2[shared.Shuffle2[k]]);
    EXPECT_EQ(shared.Shuffle1[k], shared.Shuffle2[shared.Shuffle3[k]]);
  }
}

TEST_F(Frames, RND0OneAndTenAndTheClockInTheSeed) {
  RND0(1);
  EXPECT_EQ(shared.Shuffle1[1], 1);
  EXPECT_EQ(shared.Shuffle2[1], 1);
  EXPECT_EQ(shared.Shuffle3[1], 1);
  shared.Shuffle1[0] = 42;
  RND0(10);
  std::vector<int> v = list(shared.Shuffle1, 10);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(shared.Shuffle1[0], 42);
  // The same generator state and clock second give the same orders.
  reset_random();
  RND0(10);
  const auto first = shared.Shuffle1;
  reset_random();
  seed_random(timer_seconds());
  RND0_from_digits(10, to_text(random_number(1)));
  EXPECT_EQ(shared.Shuffle1, first);
}

TEST_F(Frames, RND0AboveTenIsAnError) {
  try {
    RND0(11);
    FAIL() << "no error";
  } catch (const PkError& e) {
    EXPECT_EQ(e.number(), kErrSubscript);
  }
}

// The template's tables -------------------------------------------------------------------------

TEST_F(Frames, SetPlaces) {
  struct Case {
    int sel, row, level, r;
  };
  const Case cases[] = {{1, 1, 1, 8},  {4, 1, 4, 8},  {8, 2, 4, 7},
                        {13, 4, 1, 5}, {32, 8, 4, 1}, {33, 9, 1, 0}};
  for (const Case& c : cases) {
    const SetPlace p = set_place(c.sel);
    EXPECT_EQ(p.row, c.row) << c.sel;
    EXPECT_EQ(p.level, c.level) << c.sel;
    EXPECT_EQ(p.r, c.r) << c.sel;
    // NO0 prints the set number itself.
    double n = 5;
    NO0(p.r, p.level, 1, n);
    EXPECT_TEXT(seen(0, 1, 4).substr(0, std::to_string(c.sel).size() + 2),
                "[" + std::to_string(c.sel) + "]");
  }
}

TEST_F(Frames, QuestionTableCells) {
  const std::string su10 = " 5 7 7 7 6 7 8 9 5 7 7 7 6 7 8 9 4 5 6 7 6 7 8 9 5 7 7 7 6 7 8 9";
  EXPECT_EQ(table_cell(su10, 1), 5);
  EXPECT_EQ(table_cell(su10, 8), 9);
  EXPECT_EQ(table_cell(su10, 32), 9);
  EXPECT_EQ(table_cell("10 3", 1), 10);
  EXPECT_EQ(table_cell("10 3", 2), 3);
  EXPECT_EQ(table_cell("10 3", 3), 0);
}

UnitTable& bank() {
  static UnitTable t{
      {100, "a1,x"}, "a2,x", "a3,x",        "a4,x", "**",    {200, "b1,x"}, "b2,x",
      "b3,x",        "b4,x", "b5,x",        "b6,x", "b7,x",  "b8,x",        "b9,x",
      "b10,x",       "3,**", {300, "c1,x"}, "c2,x", "c3,x",  "c4,x",        "c5,x",
      "c6,x",        "c7,x", "c8,x",        "c9,x", "c10,x", "c11,x",       "**",
  };
  return t;
}

TEST_F(Frames, QuestionBlockAskingEveryRow) {
  bank().set_read_position(100);
  const QuestionBlock b = read_question_block(bank(), 2);
  ASSERT_EQ(b.rows.size(), 4u);
  EXPECT_EQ(b.count, 4);
  std::vector<std::string> asked;
  for (int q = 1; q <= b.count; ++q) {
    EXPECT_EQ(b.row_for(q)[0], "a" + std::to_string(shared.Shuffle1[q]));
    asked.push_back(b.row_for(q)[0]);
  }
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"a1", "a2", "a3", "a4"}));
}

TEST_F(Frames, QuestionBlockAskingSomeRows) {
  bank().read_field();  // whatever was read before, the entry of block 2 is its first row
  bank().set_read_position(200);
  const QuestionBlock b = read_question_block(bank(), 2);
  EXPECT_EQ(b.rows.size(), 10u);
  EXPECT_EQ(b.rows[0][0], "b1");
  EXPECT_EQ(b.count, 3);
  for (int q = 1; q <= 3; ++q) EXPECT_EQ(b.row_for(q)[0], "b" + std::to_string(shared.Shuffle1[q]));
}

TEST_F(Frames, QuestionBlockOfElevenRowsIsAnError) {
  bank().set_read_position(300);
  EXPECT_THROW(read_question_block(bank(), 2), PkError);
}

TEST_F(Frames, QuestionBlockReadToTenRowsAtMost) {
  // Past a tenth row nothing is read, not even an end row; shorter blocks end as ever.
  for (int start : {200, 300}) {
    bank().set_read_position(start);
    const QuestionBlock b = read_question_block(bank(), 2, {.ten_rows_at_most = true});
    EXPECT_EQ(b.rows.size(), 10u) << start;
    EXPECT_EQ(b.count, 10) << start;
    std::vector<int> order(shared.Shuffle1.begin() + 1, shared.Shuffle1.begin() + 11);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << start;
    EXPECT_EQ(bank().read_field(), start == 200 ? "3" : "c11") << start;
  }
  bank().set_read_position(100);
  EXPECT_EQ(read_question_block(bank(), 2, {.ten_rows_at_most = true}).count, 4);
}

}  // namespace
}  // namespace pk
