// [4](4) 基本・動作: the lines of the settings file RecordFolder\menu.ini beside the menu.
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "records/teacher/teacher_screens.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kSettingsFile = 1;
constexpr int kLastRow = 36;  // of the teacher's screen: later lines are not shown

}  // namespace

void ShowSettingsFile() {
  const std::string path = shared.RecordFolder + "\\menu.ini";
  bool opened = true;
  try {
    open_file(path, kModeRead, kSettingsFile);
  } catch (const PkError&) {
    // Records on a share, settings on the workstation: nothing to show is no reason to stop.
    opened = false;
    set_colour(2);
    locate_cursor(42, 1);
    print_text(path + "はありません");
  }
  if (opened && file_length(kSettingsFile) > kLongestSettingsFile) {
    close_file(kSettingsFile);
    opened = false;
    set_colour(2);
    locate_cursor(42, 1);
    print_text(path + "は大きすぎます (1 MB まで)");
  }
  for (int row = 1; opened && !end_of_file(kSettingsFile); ++row) {
    const std::string line = line_input_file(kSettingsFile);
    if (row > kLastRow) continue;
    locate_cursor(42, row);
    print_text(line);  // what passes the right edge is not drawn
  }
  close_file(kSettingsFile);
  set_colour(3);
  locate_cursor(22, 22);
  print_text("終わり(0番)");
  WaitAnyKey();
}

}  // namespace pk
