// [4](1) Rec .txt: the class's learning log (the class record screen's visits), ten numbered
// lines a page.
#include "drill_common/pkw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"

namespace pk {

namespace {

constexpr int kLogFile = 1;
constexpr int kLinesPerPage = 10;
constexpr int kLineWidth = 62;

}  // namespace

void ShowLearningLog() {
  const MainState& m = main_state;
  const std::string title = "学習記録 " + m.ClassGrade + "年" + m.ClassNumber + "組";
  bool missing = false;
  locate_cursor(41, 1);
  try {
    open_file(learning_log_path(), kModeRead, kLogFile);
    // A log that holds no line is shown as a missing one.
    if (end_of_file(kLogFile)) raise_error(kErrPathNotFound, "the learning log holds no line");
    set_colour(1);
    print_text(title + " (↓:次  ０:中止)");
    set_colour(7);
    int number = 1;
    bool reading = true;
    for (;;) {
      for (int r = 1; r <= kLinesPerPage; ++r) {
        const std::string line = reading ? line_input_file(kLogFile) : std::string();
        locate_cursor(0, 11 + r);
        BOX0(40, 1);
        print_using("### &                                                            &", number,
                    fit_text(line, kLineWidth));
        ++number;
        if (end_of_file(kLogFile)) reading = false;
      }
      WaitMenuKey();
      if (end_of_file(kLogFile) || teacher.MenuKey == "0") break;
    }
  } catch (const PkError& e) {
    if (e.number() == kErrPathNotFound) {
      set_colour(2);
      print_text(title + "はありません");
      missing = true;
    }
  }
  for (int row = 12; row <= 21; ++row) {
    locate_cursor(0, row);
    BOX0(40, 1);
  }
  close_file(kLogFile);
  // The message stays until the teacher has read it.
  if (missing) WaitMenuKey();
}

}  // namespace pk
