// The contents menu: the catalogue one grade page at a time, chosen by keys or the pointer.
#include "drill_common/pkw.h"
#include "main/catalogue.h"
#include "main/learning_loop.h"
#include "main/program.h"
#include "main/settings.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kRight = "\x1c";
const std::string kLeft = "\x1d";
const std::string kUp = "\x1e";
const std::string kDown = "\x1f";
const std::string kEnter = "\r";

struct ContentsState {
  int ContentsSlot = 1;
  int ContentsGrade = 1;
  int ShownContentsGrade = 0;
  int HighlightedSlot = 1;
  std::string ContentsPendingKey;
  std::string ContentsMouseKey;
  int PointedSlot = 1;
  int GradeLineMark = 0;
  int FrameColumn = 36;
  int FrameRow = 0;
  int LastPointerColumn = -1;
  int LastPointerRow = -1;
};
ContentsState cs;

int GradeOf(int slot) { return (slot - 1) / 20 + 1; }
int PositionInGrade(int slot) { return 1 + (slot - 1) % 20; }
int ColumnOf(int slot) { return ((slot - 1) / 10) % 2 == 0 ? 1 : 21; }
int RowOf(int slot) { return 1 + (slot - 1) % 10; }

void DrawContentsSlot(int slot) {
  const int c = ColumnOf(slot);
  const int r = RowOf(slot);
  fill_box(at(16 * c, 33 * r), at(16 * c + 319, 33 * r + 32), 2);
  locate_cursor(c, r);
  print_text(catalogue.Title[slot]);
}

void KeyPicture(int column, int row, void (*picture)()) {
  locate_cursor(column, row);
  PT0();
  picture();
}

void DrawContentsHeader() {
  const MainState& m = main_state;
  fill_box(at(0, 0), at(639, 33), 3);
  set_colour(5, 0, 0, 4);
  shared.AnswerColour = 11;
  set_colour(6);
  locate_cursor(2, 0);
  print_text("[ ", "１２３４５６", "年 もくじ ]");
  set_colour(6, -1, -1, 0);
  locate_cursor(4, 0);
  print_text("１２３４５６");
  for (int i = 2; i <= 7; ++i) draw_box(at(32 * i, 0), at(32 * i + 30, 30), 11);
  set_colour(6, 0, -1, 4);
  locate_cursor(2 * cs.ContentsGrade + 2, 0);
  print_text(to_full_width(std::to_string(cs.ContentsGrade)));
  set_colour(7, 0);
  locate_cursor(28, 0);
  print_using(" !年##組    ", m.ClassGrade, to_number(m.ClassNumber));
  KeyPicture(36, 0, UY0);
}

void DrawContentsPage() {
  const int g = cs.ContentsGrade;
  DrawContentsHeader();
  set_colour(7, 0);
  fill_box(at(0, 34), at(639, 479), 2);
  for (int i = 1; i <= 10; ++i) {
    locate_cursor(1, i);
    print_using("&                  &&                  &", catalogue.Title[(g - 1) * 20 + i],
                catalogue.Title[(g - 1) * 20 + 10 + i]);
  }
  cs.ShownContentsGrade = g;
  set_colour(4, 0, 0);
  shared.AnswerColour = 11;
  locate_cursor(7, 11);
  print_text("[          で えらんで    ] ");
  KeyPicture(9, 11, UY0);
  KeyPicture(11, 11, DY0);
  KeyPicture(13, 11, LY0);
  KeyPicture(15, 11, RY0);
  KeyPicture(30, 11, RK0);
}

void DrawFrame(int column, int row, int colour) {
  draw_box(at(16 * column, 33 * row), at(16 * column + 30, 33 * row + 30), colour);
}

void ContentsMoveHandler() {
  const int c = mouse_position(0) / 16;
  const int r = mouse_position(1) / 33;
  if (c == cs.LastPointerColumn && r == cs.LastPointerRow) return;
  cs.ContentsMouseKey.clear();
  DrawFrame(cs.FrameColumn, cs.FrameRow, 11);
  cs.LastPointerColumn = c;
  cs.LastPointerRow = r;
  auto frame = [](int fc, int fr) {
    cs.FrameColumn = fc;
    cs.FrameRow = fr;
    DrawFrame(fc, fr, 7);
  };
  if (r == 0 && c >= 4 && c <= 15) {
    const int k = (c - 4) / 2 + 1;
    cs.ContentsMouseKey = "p";
    cs.PointedSlot = (k - 1) * 20 + 1 + (cs.ContentsSlot - 1) % 20;
    frame(2 * k + 2, 0);
  } else if (r == 0 && (c == 36 || c == 37)) {
    cs.ContentsMouseKey = kUp;
    cs.GradeLineMark = 1;
    frame(36, 0);
  } else if (r == 11 && c >= 9 && c <= 16) {
    const std::string keys[] = {kUp, kDown, kLeft, kRight};
    cs.ContentsMouseKey = keys[(c - 9) / 2];
    cs.GradeLineMark = 0;
    frame(9 + 2 * ((c - 9) / 2), 11);
  } else if (r == 11 && (c == 30 || c == 31)) {
    cs.ContentsMouseKey = kEnter;
    cs.GradeLineMark = 0;
    frame(30, 11);
  } else if (r >= 1 && r <= 10) {
    cs.ContentsMouseKey = "p";
    cs.PointedSlot = ((cs.ContentsSlot - 1) / 20) * 20 + 10 * (c / 21) + r;
    cs.GradeLineMark = 0;
  } else {
    cs.GradeLineMark = 0;
  }
}

void ContentsClickHandler() {
  cs.ContentsPendingKey = cs.ContentsMouseKey;
  if (cs.ContentsMouseKey == "p") {
    cs.ContentsSlot = cs.PointedSlot;
    cs.ContentsMouseKey = kEnter;
  }
}

void HighlightStep() {
  set_colour(7, 0);
  DrawContentsSlot(cs.HighlightedSlot);
  set_colour(14);
  DrawContentsSlot(cs.ContentsSlot);
  cs.HighlightedSlot = cs.ContentsSlot;
}

void PageStep(const std::string& key) {
  cs.ContentsGrade = GradeOf(cs.ContentsSlot);
  if (cs.ContentsGrade == cs.ShownContentsGrade) {
    HighlightStep();
    return;
  }
  if (key == kRight && cs.ContentsSlot < 111) cs.ContentsSlot += 10;
  if (key == kLeft && cs.ContentsSlot > 10) cs.ContentsSlot -= 10;
  cs.ContentsGrade = GradeOf(cs.ContentsSlot);
  DrawContentsPage();
  set_colour(14);
  DrawContentsSlot(cs.ContentsSlot);
  cs.HighlightedSlot = cs.ContentsSlot;
}

// The slot the menu opens on: the remembered one, or the grade's first slot when the settings
// hold none that the catalogue has.
int RememberedSlot() {
  const long slot = round_whole(to_number(main_state.CurrentSlotText));
  if (slot >= 1 && slot <= 120) return static_cast<int>(slot);
  const long grade = round_whole(to_number(main_state.ClassGrade));
  return (grade >= 1 && grade <= 6) ? static_cast<int>((grade - 1) * 20 + 1) : 1;
}

void StartMenu() {
  cs.ShownContentsGrade = 0;
  on_mouse_trap(1, ContentsMoveHandler);
  on_mouse_trap(2, ContentsClickHandler);
  on_mouse_trap(8, ContentsClickHandler);
  mouse_trap_switch(1, 1);
  mouse_trap_switch(2, 1);
  mouse_trap_switch(8, 1);
  cs.FrameColumn = 36;
  cs.FrameRow = 0;
  set_colour(7, 2);
  clear_screen();
  cs.ContentsSlot = RememberedSlot();
  cs.ContentsGrade = GradeOf(cs.ContentsSlot);
  DrawContentsPage();
  set_colour(14);
  DrawContentsSlot(cs.ContentsSlot);
  cs.HighlightedSlot = cs.ContentsSlot;
}

}  // namespace

void ShowContentsMenu() {
  MainState& m = main_state;
  StartMenu();
  for (;;) {
    cs.ContentsPendingKey.clear();
    const std::string key = PollKeyOrPending(cs.ContentsPendingKey, DoubleByteKeys::kKept);
    const int row = RowOf(cs.ContentsSlot);
    bool grade_step = false;
    if (cs.GradeLineMark == 1) {
      cs.GradeLineMark = 0;
      grade_step = true;
    } else if (key == kRight) {
      if (cs.ContentsSlot < 111) {
        cs.ContentsSlot += 10;
        PageStep(key);
      }
    } else if (key == kLeft) {
      if (cs.ContentsSlot > 10) {
        cs.ContentsSlot -= 10;
        PageStep(key);
      }
    } else if (key == kDown) {
      if (row < 10) {
        ++cs.ContentsSlot;
        HighlightStep();
      }
    } else if (key == kUp) {
      if (row > 1) {
        --cs.ContentsSlot;
        HighlightStep();
      } else {
        grade_step = true;
      }
    } else if (key == "0") {
      grade_step = true;
    } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
      cs.ContentsSlot = (key[0] - '1') * 20 + PositionInGrade(cs.ContentsSlot);
      PageStep(key);
    } else if (key == kEnter) {
      m.CurrentSlot = cs.ContentsSlot;
      m.LearningGrade = std::to_string(cs.ContentsGrade);
      const std::string slot_text = std::to_string(cs.ContentsSlot);
      if (m.CurrentSlotText != slot_text) {
        m.CurrentSlotText = slot_text;
        WriteSettings(true);
      }
      mouse_trap_switch(1, 0);
      mouse_trap_switch(2, 0);
      mouse_trap_switch(8, 0);
      return;
    } else if (key == "p") {
      PageStep(key);
    }
    if (grade_step && !m.PersonalMode) {
      EnterGradeAndClass();
      StartMenu();
    }
  }
}

}  // namespace pk
