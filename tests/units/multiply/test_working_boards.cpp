// The working boards of three-digit multiplication on their own: the thinking panel's steps at each
// offset and the clears that stay at column 20, the column steps that drive the panel, and what
// each layout asks.
#include "tests/units/multiply/written_test.h"
#include "units/multiply/working_boards.h"

namespace pk {

namespace {

using multiply::ColumnBoard;
using multiply::ColumnLayout;
using multiply::ThinkingPanel;
using multiply::ThreeDigitFactors;
using multiply::WorkingStep;

class WorkingBoards : public DrillTest {
 protected:
  const ThreeDigitFactors f = ThreeDigitFactors::of(123, 456);
};

TEST_F(WorkingBoards, PanelStepsMoveWithTheOffset) {
  // The fields at offset 0 (as rows 1 to 3 ask them) and their right values: the nine digit
  // products, the three partial products typed from the ones, the total.
  const struct {
    int column, row, width;
    bool ones_first;
    double right;
  } kSteps[] = {{25, 8, 3, false, 18},    {25, 9, 4, false, 120},    {25, 10, 5, false, 600},
                {25, 11, 5, true, 738},   {26, 8, 4, false, 150},    {26, 9, 5, false, 1000},
                {26, 10, 6, false, 5000}, {26, 11, 6, true, 6150},   {27, 8, 4, false, 1200},
                {27, 9, 5, false, 8000},  {27, 10, 6, false, 40000}, {27, 11, 7, true, 49200},
                {23, 6, 7, true, 56088}};
  for (const int offset : {0, 4, 6}) {
    SCOPED_TRACE(offset);
    window().reset();
    ThinkingPanel panel(f, offset);
    for (int k = 1; k <= 13; ++k) {
      const WorkingStep w = panel.step(k);
      const auto& e = kSteps[k - 1];
      EXPECT_TRUE(w.askable);
      EXPECT_EQ(w.right, e.right) << k;
      EXPECT_EQ(w.field.column, e.column + offset) << k;
      EXPECT_EQ(w.field.row, e.row) << k;
      EXPECT_EQ(w.field.length, e.width) << k;
      EXPECT_EQ(w.field.entry, e.ones_first ? Entry::OnesFirstDigits : Entry::PushedDigits) << k;
      if (k == 1) {
        // The multiplier lines at column 9 + offset; the problem and its fan only at offset 0.
        EXPECT_TEXT(half_seen(4, 9 + offset, 7), "123x 50");
        EXPECT_EQ(half_seen(4, 0, 7) == "123x456", offset == 0);
      }
    }
    // The partial products end in column 23 + offset.
    EXPECT_TEXT(half_seen(5, 16 + offset, 8), "=  49200");
  }
}

TEST_F(WorkingBoards, TwoClearsStayAtColumnTwenty) {
  // Panel step 5 clears two cells at (20,4) and step 9 one at (20,5) whatever the offset: at
  // offset 4 a mark at the foot of those cells goes, one at the foot of column 24 stays.
  ThinkingPanel panel(f, 4);
  for (int k = 1; k <= 4; ++k) panel.step(k);
  auto mark = [](int column, int row) {
    fill_box(at(16 * column + 2, 33 * row + 18), at(16 * column + 6, 33 * row + 31), 9);
  };
  auto marked = [](int column, int row) { return has_colour(16 * column, 33 * row, 16, 33, 9); };
  mark(20, 4);
  mark(24, 4);
  panel.step(5);
  EXPECT_FALSE(marked(20, 4));
  EXPECT_TRUE(marked(24, 4));
  for (int k = 6; k <= 8; ++k) panel.step(k);
  mark(20, 5);
  mark(24, 5);
  panel.step(9);
  EXPECT_FALSE(marked(20, 5));
  EXPECT_TRUE(marked(24, 5));
}

TEST_F(WorkingBoards, ColumnStepsDriveThePanel) {
  // Column steps 5, 9 and 13 finish a group on the panel (4 then 5, 8 then 9, and 12); steps 4,
  // 8 and 12 run no panel step.
  ThinkingPanel panel(f, 6);
  ColumnBoard board(f, ColumnLayout::FullWidth, {.product_asked = true}, panel);
  for (int k = 1; k <= 4; ++k) board.step(k);
  EXPECT_TEXT(half_seen(3, 23, 7), "");  // P1 not yet on the panel
  board.step(5);
  EXPECT_TEXT(half_seen(3, 22, 8), "=    738");
  EXPECT_EQ(colour_at(15, 4), 6);  // the tens group is worked on
  for (int k = 6; k <= 9; ++k) board.step(k);
  EXPECT_TEXT(half_seen(4, 22, 8), "=   6150");
  for (int k = 10; k <= 12; ++k) board.step(k);
  EXPECT_TEXT(half_seen(9, 26, 8), "=   8000");  // panel step 11 finished the second digit line
  EXPECT_TEXT(half_seen(10, 26, 8), "=");
  const WorkingStep total = board.step(13);
  EXPECT_TEXT(half_seen(10, 26, 8), "=  40000");  // and panel step 12 the third
  EXPECT_TEXT(half_seen(5, 22, 8), "=");          // panel step 13 is the unit's to run
  EXPECT_TRUE(total.askable);
  EXPECT_EQ(total.right, 56088);
  EXPECT_EQ(total.field.column, 10);
  EXPECT_EQ(total.field.row, 10);
}

TEST_F(WorkingBoards, WhatEachLayoutAsks) {
  // Half-width: the nine digit-pair products, nothing at 4, 8, 12, the product shown at 13.
  ThinkingPanel half_panel(f, 4);
  ColumnBoard half(f, ColumnLayout::HalfWidth, {}, half_panel);
  std::vector<double> asked;
  for (int k = 1; k <= 13; ++k) {
    const WorkingStep w = half.step(k);
    if (w.askable) asked.push_back(w.right);
  }
  EXPECT_EQ(asked, (std::vector<double>{18, 12, 6, 15, 10, 5, 12, 8, 4}));
  EXPECT_TEXT(half_seen(10, 0, 7), "  56088");
  // Full-width with the product shown: every digit, a thousands digit of 0 passed over.
  window().reset();
  ThinkingPanel full_panel(f, 6);
  ColumnBoard full(f, ColumnLayout::FullWidth, {.carry_hints = true}, full_panel);
  asked.clear();
  for (int k = 1; k <= 13; ++k) {
    const WorkingStep w = full.step(k);
    if (w.askable) asked.push_back(w.right);
  }
  EXPECT_EQ(asked, (std::vector<double>{8, 3, 7, 5, 1, 6, 2, 9, 4}));
  EXPECT_TEXT(half_seen(10, 0, 12), "  56088");
}

}  // namespace

}  // namespace pk
