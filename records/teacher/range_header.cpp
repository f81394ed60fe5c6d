// The range header: row 1 of the teacher's screen names the school grade, class, learning grade
// and unit the screens work on; the arrow keys between two menu choices change them, writing the
// main program's values at once.
#include <string>

#include "drill_common/keys.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/main_state.h"

namespace pk {

namespace {

constexpr int kHighestGrade = 6;
constexpr int kHighestClass = 20;
constexpr int kUnitsPerGrade = 20;
constexpr int kTitleAndCodeWidth = 19;

int whole_value(const std::string& text) { return static_cast<int>(round_whole(to_number(text))); }

// A mark of two cells over what the row shows there (the rule's "*", another mark).
void print_mark(int column, int row, const std::string& mark) {
  fill_box(at(8 * column, 16 * row), step(15, 15), 1);
  locate_cursor(column, row);
  print_text(mark, kSemi);
}

int field_column() { return teacher.HeaderFieldColumn[static_cast<size_t>(teacher.HeaderField)]; }

void select_slot(int position) {
  MainState& m = main_state;
  const int slot = (teacher.HeaderLearningGrade - 1) * kUnitsPerGrade + position;
  m.CurrentSlot = slot;
  m.CurrentSlotText = std::to_string(slot);
  teacher.HeaderUnitTitle = SlotTitle(slot);
  m.CurrentCode = SlotCode(slot);
}

// The value v of a field from 1 to `highest`: false, with the refusal mark in the field's column
// (row 0 below 1, row 2 above), when it is outside.
bool accepted(int v, int highest) {
  if (v >= 1 && v <= highest) return true;
  print_mark(field_column(), v < 1 ? 0 : 2, "－");
  return false;
}

void apply_step(int step) {
  TeacherState& t = teacher;
  MainState& m = main_state;
  if (t.HeaderField == 4) {
    const int v = t.HeaderUnit + step;
    // The limit comes first, so no slot beyond the catalogue is looked up; an empty slot stops
    // the field (it is not jumped over).
    if (!accepted(v, kUnitsPerGrade)) return;
    const int slot = (t.HeaderLearningGrade - 1) * kUnitsPerGrade + v;
    if (slot < 1 || slot > 120 || IsEmptySlotCode(SlotCode(slot))) {
      print_mark(field_column(), 2, "－");
      return;
    }
    t.HeaderUnit = v;
    select_slot(v);
    return;
  }
  // School grade, class and learning grade: the header's number and the main program's text.
  const struct {
    int* number;
    int highest;
    std::string* text;
  } fields[] = {{&t.HeaderGrade, kHighestGrade, &m.ClassGrade},
                {&t.HeaderClass, kHighestClass, &m.ClassNumber},
                {&t.HeaderLearningGrade, kHighestGrade, &m.LearningGrade}};
  const auto& f = fields[t.HeaderField - 1];
  const int v = *f.number + step;
  if (!accepted(v, f.highest)) return;
  *f.number = v;
  *f.text = std::to_string(v);
  if (t.HeaderField == 3) {
    t.HeaderUnit = 0;  // no unit chosen yet in the new learning grade
    select_slot(0);
  }
}

}  // namespace

std::string SlotTitle(int slot) {
  return slot >= 0 && slot <= 120 ? catalogue.Title[static_cast<size_t>(slot)] : std::string();
}

std::string SlotCode(int slot) {
  return slot >= 0 && slot <= 120 ? catalogue.Code[static_cast<size_t>(slot)] : std::string();
}

bool NamesUnit(const std::string& code) { return !code.empty() && !IsEmptySlotCode(code); }

void InitRangeHeader() {
  TeacherState& t = teacher;
  MainState& m = main_state;
  t.TypeColumnHeader = "/ 1 / 2 / 3 / 4 / 5 / 6 / 7 / 8 ";
  t.HeaderFieldColumn = {0, 2, 6, 16, 26};
  t.HeaderField = 4;
  t.HeaderGrade = whole_value(m.ClassGrade);
  t.HeaderClass = whole_value(m.ClassNumber);
  t.HeaderLearningGrade = whole_value(m.LearningGrade);
  t.HeaderUnit = m.CurrentSlot % kUnitsPerGrade;
  if (t.HeaderUnit == 0) t.HeaderUnit = kUnitsPerGrade;
  t.HeaderUnitTitle = SlotTitle(m.CurrentSlot);
  m.CurrentCode = SlotCode(m.CurrentSlot);
}

void PrintRangeHeaderLine(double klass) {
  const MainState& m = main_state;
  set_colour(6);
  locate_cursor(2, 1);
  print_using("!年##組  内容!年 [&                 &]", m.ClassGrade, klass, m.LearningGrade,
              fit_text(teacher.HeaderUnitTitle + m.CurrentCode, kTitleAndCodeWidth));
}

void PrintRuleLines() {
  const std::string rule = " " + std::string(39, '*');
  for (const int row : {0, 2}) {
    // Over a blank row: the marks printed there before would show through.
    fill_box(at(0, 16 * row), step(8 * 40 - 1, 15), 1);
    locate_cursor(0, row);
    print_text(rule);
  }
}

void PrintFieldMarker() {
  set_colour(7);
  print_mark(field_column(), 2, "↓");
}

void EditRangeHeader(const std::string& key) {
  TeacherState& t = teacher;
  set_colour(7, 1);
  const int code = key_code(key);
  if (code == kKeyRight || code == kKeyLeft) {
    t.HeaderField += code == kKeyRight ? 1 : -1;
    if (t.HeaderField > 4 || t.HeaderField < 1) {
      t.HeaderField = t.HeaderField > 4 ? 4 : 1;
      return;
    }
    PrintRuleLines();
    set_colour(6);
    print_mark(field_column(), 0, "↑");
    print_mark(field_column(), 2, "↓");
    return;
  }
  set_colour(6);
  if (code == kKeyUp || code == kKeyDown) {
    print_mark(field_column(), 0, "↑");
    print_mark(field_column(), 2, "↓");
    apply_step(code == kKeyUp ? -1 : 1);
    // The line is drawn anew over a blank row, as the values under it may have changed.
    fill_box(at(16, 16), step(8 * 38 - 1, 15), 1);
    PrintRangeHeaderLine(t.HeaderClass);
  }
  set_colour(7);
}

}  // namespace pk
