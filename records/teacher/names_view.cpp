// [4](3) 名  前: the names and extra seconds of name.RF for a school grade and class, chosen with
// the arrow keys. The workstation's own grade and class come back when the screen ends, so that
// browsing another class's names never makes this workstation record its pupils into that class
// (the range header is the way to change it).
#include <algorithm>

#include "drill_common/keys.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

int whole_value(const std::string& text) { return static_cast<int>(round_whole(to_number(text))); }

// Where learner n stands: 1-10 below the heading, 11-30 and 31-49 in two columns beside.
void locate_learner(int n) {
  if (n <= 10) {
    locate_cursor(8, n + 12);
  } else if (n <= 30) {
    locate_cursor(33, n - 8);
  } else {
    locate_cursor(58, n - 28);
  }
}

}  // namespace

void DrawNamesHeading(int grade, int klass) {
  set_colour(6);
  locate_cursor(45, 1);
  print_text("[", grade, "年 ", klass, "組", "] ");
  set_colour(7);
  locate_cursor(7, 12);
  print_text("(No 名 前　延長時間)");
}

void DrawNamesPage(int grade, int klass) {
  MainState& m = main_state;
  m.ClassGrade = std::to_string(grade);
  m.ClassNumber = std::to_string(klass);
  const RecordBlock names = ReadNameBlock();
  // The names of the page before: new text does not cover old text.
  fill_box(at(8 * 45, 16), at(8 * 59 - 1, 31), 1);
  fill_box(at(8 * 8, 16 * 13), at(8 * 26 - 1, 16 * 23 - 1), 1);
  fill_box(at(8 * 33, 16 * 3), at(8 * 76 - 1, 16 * 23 - 1), 1);
  DrawNamesHeading(grade, klass);
  for (int n = 1; n <= 49; ++n) {
    const std::string r = names.record(record_number(n));
    std::string name = r.substr(2);  // as stored, not trimmed; zero bytes where it is cut short
    std::replace(name.begin(), name.end(), '\0', ' ');
    locate_learner(n);
    print_using("## &         &####", n, fit_text(name, 11), unpack_int16(r));
  }
}

void ShowNames() {
  MainState& m = main_state;
  const std::string own_grade = m.ClassGrade;
  const std::string own_class = m.ClassNumber;
  set_colour(4);
  locate_cursor(41, 0);
  print_text(" (↑↓:学年 ←→:組 ０:中止)");
  int grade = whole_value(m.ClassGrade);
  int klass = whole_value(m.ClassNumber);
  const bool shown = teacher.NameDisplayMarker == "NAME";
  if (shown) DrawNamesPage(grade, klass);
  for (;;) {
    std::string key;
    while (key.empty()) key = read_key();
    const int code = key_code(key);
    const int classes = m.BaseSettings[5].empty() ? 10 : whole_value(m.BaseSettings[5]);
    if (code == kKeyDown && grade < 6) ++grade;
    if (code == kKeyUp && grade > 1) --grade;
    if (code == kKeyRight && klass < classes) ++klass;
    if (code == kKeyLeft && klass > 1) --klass;
    if (key == "0") break;
    if (shown) DrawNamesPage(grade, klass);
  }
  m.ClassGrade = own_grade;
  m.ClassNumber = own_class;
}

}  // namespace pk
