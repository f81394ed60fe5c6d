// The contents menu and the grade and class entry, by keys and by the pointer.
#include <gtest/gtest.h>

#include "main/catalogue.h"
#include "tests/main/program_session.h"

namespace pk {
namespace {

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

class Contents : public ProgramTest {
 protected:
  void Start(int grade, int slot, const std::string& mode = "目次有") {
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings_file(grade, slot, mode));
  }
  // The slot shown highlighted (text colour 14) on the page on the screen, 0 when none.
  int Highlighted() {
    for (int r = 1; r <= 10; ++r) {
      if (window_text_cell(1, r).colour == 14) return 0 + r;
      if (window_text_cell(21, r).colour == 14) return 10 + r;
    }
    return 0;
  }
};

TEST_F(Contents, ArrowAndDigitKeysMoveAcrossPages) {
  struct Case {
    int grade, slot;
    const char* keys;
    int chosen;
  };
  const Case cases[] = {
      {5, 100, "0<Right><Enter>", 120},         // right column of grade 5 to grade 6, same row
      {5, 100, "0<Right><Right><Enter>", 120},  // nothing past the last page
      {2, 21, "0<Left><Enter>", 1},
      {1, 5, "0<Left><Enter>", 5},  // nothing before the first column
      {1, 15, "03<Enter>", 55},
      {1, 10, "0<Down><Enter>", 10},  // Down on row 10 stays
      {3, 45, "0<Up><Up><Enter>", 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TearDown();
    SetUp();
    Start(c.grade, c.slot);
    keys(c.keys);
    run();
    EXPECT_EQ(main_state.CurrentSlot, c.chosen);
    EXPECT_EQ(main_state.LearningGrade, std::to_string((c.chosen - 1) / 20 + 1));
  }
}

TEST_F(Contents, OpensOnTheGradesPageWithTheSlotHighlighted) {
  Start(3, 41);
  keys("0");
  run();
  EXPECT_EQ(U(window_text_row(1)), U(" かけ算 ３年生       2けたのかけ算1"));
  EXPECT_EQ(Highlighted(), 1);
  EXPECT_EQ(U(window_text_row(0)), U("  [ １２３４５６年 もくじ ]  3年 1組"));
}

TEST_F(Contents, DoubleClickOnATitleChoosesIt) {
  Start(1, 1);
  keys("0");
  // The title of slot 14 (right column, row 4): press and double click in the same cell.
  events({mouse_event(EventKind::MouseMove, 400, 4 * 33 + 10),
          mouse_event(EventKind::MouseDown, 400, 4 * 33 + 10),
          mouse_event(EventKind::MouseDoubleClick, 400, 4 * 33 + 10)});
  run();
  EXPECT_EQ(main_state.CurrentSlot, 14);
  EXPECT_EQ(main_state.SlotCode, "M_TOBI5");
}

// Each press in its own pass of the menu: the first shows grade 3's page with the same
// position, the second chooses that slot, in learning grade 3.
TEST_F(Contents, DoubleClickOnAGradeTabChoosesTheSlotAtTheSamePosition) {
  Start(1, 1);
  keys("0");
  events({mouse_event(EventKind::MouseMove, 8 * 16 + 5, 10),  // tab 3
          mouse_event(EventKind::MouseDown, 8 * 16 + 5, 10),
          mouse_event(EventKind::MouseDoubleClick, 8 * 16 + 5, 10)});
  run();
  EXPECT_EQ(main_state.CurrentSlot, 41);
  EXPECT_EQ(main_state.LearningGrade, "3");
}

TEST_F(Contents, SettingsAreWrittenOnlyWhenTheChoiceChanged) {
  Start(1, 3);
  keys("0<Enter>");  // the remembered slot again
  run();
  EXPECT_EQ(bytes_of("/c/pk/menu.ini"), settings_file(1, 3));
  TearDown();
  SetUp();
  Start(1, 3);
  keys("0<Down><Enter>");
  run();
  const std::string written = bytes_of("/c/pk/menu.ini");
  EXPECT_NE(written.find("03単元No=4  4  21 41 61 81 101\r\n"), std::string::npos) << U(written);
}

TEST_F(Contents, FixedUnitSkipsTheMenuAtStartUp) {
  Start(1, 4, "目次無");
  keys("0");
  run();
  EXPECT_EQ(main_state.CurrentCode, "SU100");
  EXPECT_EQ(U(window_text_row(10)).find(U("あなたの")), 10u);
}

TEST_F(Contents, EmptySlotIsRefusedAndTheUnitInUseStays) {
  Start(1, 1);
  keys("0<Enter>");                                            // slot 1 (SU7): the learner prompt
  keys("0<Enter>");                                            // back to the contents
  keys("<Right><Down><Down><Down><Down><Down><Down><Enter>");  // slot 17, empty
  run();
  EXPECT_EQ(main_state.CurrentSlot, 17);
  EXPECT_EQ(main_state.CurrentCode, "SU7");
  EXPECT_EQ(Highlighted(), 17);  // the menu is back, on the refused slot
}

TEST_F(Contents, GradeAndClassEntry) {
  Start(1, 1);
  keys("8");  // above 6: the hint, and the grade is asked again
  keys("2");
  keys("21<Enter>");  // above the 20 classes: refused
  keys("3<Enter>");
  run();
  EXPECT_EQ(main_state.ClassGrade, "2");
  EXPECT_EQ(main_state.ClassNumber, "3");
  EXPECT_EQ(session_->backend.beeps, 1);
  EXPECT_NE(bytes_of("/c/pk/menu.ini").find("03年=2\r\n04組=3\r\n"), std::string::npos);
  // A new grade opens the contents on the slot remembered for it (21 for grade 2).
  EXPECT_EQ(main_state.CurrentSlotText, "21");
}

}  // namespace
}  // namespace pk
