// The fraction grid's key loop on its own, in the ways its copies differ: which keys a field
// takes, full fields, arrows that store, Enter that keeps, the layouts' edges, full-width or
// half-width digits; the line moved up; the rules lines are judged by; and the window closed in
// the key loops of every fraction unit.
#include "drill_common/shapes.h"
#include "platform/events.h"
#include "tests/units/fractions/fraction_test.h"
#include "units/fractions/fraction_grid.h"

namespace pk {
namespace {

using fractions::can_cancel;
using fractions::FractionGrid;
using fractions::GridVariant;
using fractions::LayoutTable;
using fractions::LineStrip;
using fractions::Loop;
using fractions::positive_whole;
using fractions::same_value;

const GridVariant kFiltering{.layouts = LayoutTable::kMultiplication, .filters_keys = true};
const GridVariant kTakingAll{.layouts = LayoutTable::kDivision, .filters_keys = false};
const GridVariant kHalfWidth{.layouts = LayoutTable::kCalculation,
                             .filters_keys = true,
                             .full_width = false,
                             .cursor_colour = 15,
                             .erase_x = 224,
                             .erase_length = 360,
                             .field_row_shift = -3};

class Grid : public DrillTest {
 protected:
  // The grid at origin (4, 3) in `layout`, started on field (c, s) of `width` columns, given
  // the keys; the entries it leaves.
  fractions::Entries enter(const GridVariant& v, int layout, int c, int s, int width,
                           const std::string& keys, Loop* how = nullptr) {
    FractionGrid grid(v);
    grid.place(4, 3, layout);
    grid.start(c, s, width);
    type(keys);
    const Loop end = grid.run();
    if (how) *how = end;
    return grid.E;
  }
};

TEST_F(Grid, FieldsTakeTheirKeys) {
  struct Case {
    const char* name;
    const GridVariant* variant;
    int width;
    std::string keys;
    double denominator;  // E2 after Enter
    std::string shown;   // the denominator's cells (4, 7) on
  };
  const std::vector<Case> cases = {
      {"a third digit empties a field of two", &kFiltering, 4, "123<Enter>", 0, ""},
      {"the digit after it starts anew", &kFiltering, 4, "1234<Enter>", 4, "４"},
      {"a letter empties the typed text and keeps the digit shown", &kFiltering, 4, "1a<Enter>", 0,
       "１"},
      {"a digit after the letter replaces it", &kFiltering, 4, "1a2<Enter>", 2, "２"},
      {"Backspace keeps the digit shown and the value", &kFiltering, 4, "1<BS><Enter>", 0, "１"},
      {"a digit after Backspace replaces it", &kFiltering, 4, "1<BS>3<Enter>", 3, "３"},
      {"any key into a full field empties it", &kFiltering, 4, "12<BS><Enter>", 0, ""},
      {"the division copy takes a letter and shows it", &kTakingAll, 4, "a5<Enter>", 0, "ａ５"},
      {"and Backspace, as a blank cell", &kTakingAll, 4, "<BS>3<Enter>", 0, " ３"},
      {"signs are taken like digits", &kFiltering, 6, "1.5<Enter>", 1.5, "１．５"},
      {"a minus too", &kFiltering, 6, "-3<Enter>", -3, "－３"},
      {"2*3 is read as 2", &kFiltering, 6, "2*3<Enter>", 2, "２＊３"},
      {"Enter at once keeps what the field held", &kFiltering, 4, "<Enter>", 0, ""},
      {"half-width digits, full at two", &kHalfWidth, 2, "12<Enter>", 12, "  12"},
      {"half-width, a third empties", &kHalfWidth, 2, "123<Enter>", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_screen();
    const fractions::Entries e = enter(*c.variant, 1, 1, 2, c.width, c.keys);
    EXPECT_EQ(e[2], c.denominator);
    const int row = 7 + c.variant->field_row_shift;
    EXPECT_TEXT(seen(row, 6, 8), c.shown);
  }
  // A double-byte key is dropped where keys are filtered and shown where they are not.
  clear_screen();
  EXPECT_EQ(enter(kFiltering, 1, 1, 2, 4, "あ7<Enter>")[2], 7);
  clear_screen();
  EXPECT_EQ(enter(kTakingAll, 1, 1, 2, 4, "あ<Enter>")[2], 0);
  EXPECT_TEXT(seen(7, 6, 4), "あ");
}

TEST_F(Grid, ArrowsStoreAndMove) {
  // An arrow stores what was typed; Enter on a field left untouched keeps it.
  fractions::Entries e = enter(kFiltering, 1, 1, 2, 4, "5<Up>7<Down><Enter>");
  EXPECT_EQ(e[2], 5);
  EXPECT_EQ(e[1], 7);
  // Two fractions: Left in the first stays there, Right in the last stays there.
  e = enter(kFiltering, 4, 1, 2, 4, "<Left>5<Right><Right><Right>6<Up>8<Enter>");
  EXPECT_EQ(e[2], 5);
  EXPECT_EQ(e[4], 6);
  EXPECT_EQ(e[3], 8);
  // Three fractions, and the multiplication copy's two numerators (the row is always 1).
  e = enter(kFiltering, 5, 1, 2, 4, "<Right><Right><Right>3<Up>4<Enter>");
  EXPECT_EQ(e[6], 3);
  EXPECT_EQ(e[5], 4);
  e = enter(kFiltering, 6, 1, 1, 4, "2<Down><Right>9<Enter>");
  EXPECT_EQ(e[1], 2);
  EXPECT_EQ(e[3], 9);
  // The mixed number: Left always reaches the whole part.
  e = enter(kFiltering, 2, 1, 2, 4, "3<Left>1<Up>2<Enter>");
  EXPECT_EQ(e[2], 3);
  EXPECT_EQ(e[0], 1);
  EXPECT_EQ(e[1], 2);
  // The two copies of layout 3: E1 x E3 over E2, and E1 over E2 x E4.
  e = enter(kFiltering, 3, 1, 2, 4, "6<Up>1<Right>3<Enter>");
  EXPECT_EQ(e[2], 6);
  EXPECT_EQ(e[1], 1);
  EXPECT_EQ(e[3], 3);
  e = enter(kTakingAll, 3, 1, 2, 4, "5<Up>3<Right>2<Enter>");
  EXPECT_EQ(e[2], 5);
  EXPECT_EQ(e[1], 3);
  EXPECT_EQ(e[4], 2);
  // Esc leaves at once.
  Loop how = Loop::kConfirmed;
  enter(kFiltering, 1, 1, 2, 4, "4<Esc>", &how);
  EXPECT_EQ(how, Loop::kEscaped);
}

// The cursor: a dotted underline under the current field, earlier marks of the line erased.
TEST_F(Grid, TheCursorMarksTheField) {
  FractionGrid grid(kFiltering);
  grid.place(4, 3, 4);
  grid.start(1, 2, 4);
  type("<Up><Enter>");
  grid.run();
  // Now on E1 at (7, 5): its mark at y 198, the mark under E2 at (7, 7) gone.
  EXPECT_TRUE(has_colour(112, 198, 30, 1, 14));
  EXPECT_FALSE(has_colour(112, 264, 30, 1, 14));
}

// The finished line moves up into the place of the one above, in a grey dotted frame, and the
// lower place is left black.
TEST_F(Grid, MoveLineUp) {
  const GridVariant calc{
      .layouts = LayoutTable::kCalculation, .frame_x = 2, .frame_width = 370, .strip_width = 381};
  clear_screen();
  filled_box(100, 300, 40, 40, 13);  // on line 3
  filled_box(200, 180, 40, 40, 9);   // on line 2
  {
    LineStrip strip(calc);
    strip.move_line_up();
  }
  EXPECT_TRUE(all_colour(100, 168, 40, 40, 13));
  EXPECT_FALSE(has_colour(200, 180, 40, 40, 9));
  EXPECT_TRUE(all_colour(0, 281, 380, 119, 0));
  EXPECT_TRUE(has_colour(2, 148, 370, 1, 1));  // the frame's top, now over line 2
}

TEST_F(Grid, JudgingRules) {
  // Cancel: a factor from 2 to 9, or a denominator above 1 that divides the numerator.
  EXPECT_TRUE(can_cancel(6, 8));
  EXPECT_FALSE(can_cancel(3, 4));
  EXPECT_TRUE(can_cancel(11, 11));
  EXPECT_TRUE(can_cancel(22, 11));
  EXPECT_FALSE(can_cancel(33, 55));  // a factor above 9 that leaves a proper fraction passes
  EXPECT_FALSE(can_cancel(6, 1));
  // Equal values: exact for whole numbers (products of three 3-digit entries), close for others.
  EXPECT_TRUE(same_value(999.0 * 998 * 997, 996.0 * 995 * 994, 2 * 999.0 * 998 * 997,
                         2 * 996.0 * 995 * 994));
  EXPECT_FALSE(
      same_value(999.0 * 998 * 997, 996.0 * 995 * 994, 999.0 * 998 * 997 + 1, 996.0 * 995 * 994));
  EXPECT_TRUE(same_value(1.5, 3, 1, 2));
  EXPECT_FALSE(same_value(1, 0, 1, 0));
  EXPECT_TRUE(positive_whole(3));
  EXPECT_FALSE(positive_whole(-3));
  EXPECT_FALSE(positive_whole(1.5));
  EXPECT_FALSE(positive_whole(0));
}

class FractionUnits : public FractionTest {};

// The window's close box, pressed while a unit's own key loop (the cup, the digit pair, the
// fraction grid, the working lines) or its answer field waits at the first question, ends the
// run at once, through the run's own objects and what they give back.
TEST_F(FractionUnits, TheWindowClosingEndsTheRun) {
  struct Case {
    const char* code;
    int selection;
  };
  for (const Case& c : std::vector<Case>{{"BUNSU41", 9},
                                         {"BUNSU42", 1},
                                         {"BUNSU51", 5},
                                         {"BUNSU6", 1},
                                         {"BUNJYOU6", 1},
                                         {"BUNJYO6", 1},
                                         {"BUNJJ61", 1},
                                         {"BUNJJ62", 1}}) {
    SCOPED_TRACE(c.code);
    reset_events();
    prepare(c.code);
    preset_run(c.selection, 900);
    bool closed = false;
    session.backend.on_idle = [&] {
      if (closed || header_question() == 0) return;
      closed = true;
      session.backend.queue(InputEvent{EventKind::Close, "", 0, 0});
    };
    EXPECT_THROW(RunUnit(), WindowClosed);
    EXPECT_TRUE(closed);
  }
}

}  // namespace
}  // namespace pk
