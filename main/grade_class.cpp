// Which school grade and class learn at this computer.
#include "drill_common/pkw.h"
#include "main/learning_loop.h"
#include "main/program.h"
#include "main/settings.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kLeft = "\x1d";
const std::string kEnter = "\r";

struct DigitResult {
  std::string key;   // Left or Enter
  std::string text;  // the class text on Enter
};

// Up to EntryLength digits at (EntryColumn, EntryRow); returns on Left or on Enter with digits.
DigitResult ReadDigitField() {
  EntryState& e = entry_state;
  for (;;) {
    std::string field;
    fill_box(at(16 * e.EntryColumn, 33 * e.EntryRow), step(16 * e.FieldCount, 32), 14);
    locate_cursor(e.EntryColumn, e.EntryRow);
    print_text("_", kSemi);
    for (bool restart = false; !restart;) {
      const std::string key = wait_key();
      e.FieldCount = text_length(field);
      if (key == kLeft) return {key, ""};
      if (key == kEnter) {
        if (e.FieldCount == 0) continue;
        return {key, field};
      }
      if (e.FieldCount >= e.EntryLength) {
        restart = true;
        continue;
      }
      const int code = static_cast<unsigned char>(key[0]);
      if (key.size() != 1 || code < 48 || code > 57) {
        if (e.FieldCount == 0) continue;
        field.pop_back();
        locate_cursor(e.EntryColumn, e.EntryRow);
        print_text(field, " ", kSemi);
        continue;
      }
      fill_box(at(16 * e.EntryColumn, 33 * e.EntryRow), step(16, 32), 14);
      locate_cursor(e.EntryColumn, e.EntryRow);
      print_text(field, key, kSemi);
      field += key;
    }
  }
}

// A new grade opens the contents on the slot last chosen for that grade.
void RememberSlotOfGrade(const std::string& grade) {
  MainState& m = main_state;
  const long g = round_whole(to_number(grade));
  const std::string field = trim_text(substring(m.SlotFields, static_cast<int>(3 * g + 1), 3));
  const long slot = round_whole(to_number(field));
  if (slot >= 1 && slot <= 120) m.CurrentSlotText = field;
}

void DrawPanel() {
  fill_box(at(36, 52), at(516, 352), 14);
  draw_box(at(38, 54), at(514, 350), 2);
}

void DrawGradeStep(const std::string& hint) {
  MainState& m = main_state;
  set_colour(1);
  locate_cursor(7, 3);
  print_using("い ま は  &&年 &&組 ", m.ClassGrade, m.ClassNumber);
  set_colour(2);
  locate_cursor(7, 5);
  print_text("あなたは  _ 年   組 ");
  locate_cursor(5, 7);
  BOX0(12, 14);
  set_colour(3);
  locate_cursor(8, 7);
  print_text("      (なん年)", hint);
  locate_cursor(16, 6);
  print_text("↑");
  set_colour(1);
  locate_cursor(0, 12);
  print_text("wav=", shared.ProgramFolder);
}

// The grade as one key, 1 to 6, asked again after 7 to 9 with a hint; "" when the learner leaves
// (0, a key that is no digit, a click).
std::string AskGrade() {
  EntryState& e = entry_state;
  std::string hint = spaces(5);
  DrawPanel();
  for (;;) {
    DrawGradeStep(hint);
    on_mouse_trap(2, [] { entry_state.PendingKey = "0"; });
    mouse_trap_switch(2, 1);
    e.PendingKey.clear();
    const std::string key = PollKeyOrPending(e.PendingKey, DoubleByteKeys::kDropped);
    mouse_trap_switch(2, 0);
    const int g = (key[0] >= '0' && key[0] <= '9') ? key[0] - '0' : 0;
    if (g == 0) return "";
    if (g <= 6) {
      const std::string grade = key.substr(0, 1);
      set_colour(2);
      locate_cursor(17, 5);
      print_text(grade);
      return grade;
    }
    hint = "(６年まで)";
  }
}

void DrawClassStep() {
  fill_box(at(100, 195), at(500, 261), 14);
  set_colour(3);
  locate_cursor(22, 6);
  print_text("↑");
  locate_cursor(8, 7);
  print_text(spaces(11), "(なん組)     ");
  shared.AnswerColour = 10;
  locate_cursor(27, 5);
  PT0();
  RK0();
}

// The grade and class stored; the settings file written (with a beep) when they differ from
// what it held at the start.
void StoreGradeAndClass(const std::string& grade, const std::string& class_text) {
  MainState& m = main_state;
  if (grade != m.ClassGrade) RememberSlotOfGrade(grade);
  m.ClassGrade = m.BaseSettings[3] = grade;
  m.ClassNumber = m.BaseSettings[4] = class_text;
  if (m.BaseSettings[3] == m.BaseSettingsAsRead[3] &&
      m.BaseSettings[4] == m.BaseSettingsAsRead[4]) {
    return;
  }
  WriteSettings(true);
  beep();
}

enum class ClassAnswer { kStored, kGradeAgain };

// The class, asked until one from 1 to the highest class is typed (stored with `grade`) or Left
// asks for the grade again.
ClassAnswer AskClass(const std::string& grade) {
  MainState& m = main_state;
  EntryState& e = entry_state;
  for (;;) {
    set_colour(6);
    locate_cursor(5, 8);
    print_text("  (    :もう いちど )    ");
    shared.AnswerColour = 10;
    locate_cursor(9, 8);
    PT0();
    LY0();
    set_colour(2);
    e.EntryColumn = 22;
    e.EntryRow = 5;
    e.EntryLength = 2;
    m.FieldUnitWord.clear();
    const DigitResult r = ReadDigitField();
    if (r.key == kLeft) return ClassAnswer::kGradeAgain;
    const double n = to_number(r.text);
    if (n > 0 && n <= to_number(m.BaseSettings[5])) {
      StoreGradeAndClass(grade, r.text);
      return ClassAnswer::kStored;
    }
    fill_box(at(100, 197), at(500, 263), 14);
    set_colour(2);
    locate_cursor(16, 6);
    print_text("(", m.BaseSettings[5], "組まで)");
  }
}

}  // namespace

void EnterGradeAndClass() {
  for (;;) {  // the whole entry again from the panel after Left at the class
    const std::string grade = AskGrade();
    if (grade.empty()) return;
    DrawClassStep();
    if (AskClass(grade) == ClassAnswer::kStored) return;
  }
}

}  // namespace pk
