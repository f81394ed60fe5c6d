// [3](1) 記録訂正: the header's unit for the class, one learner at a time: the 32 pass marks and
// the best challenge score, which the teacher sets or clears; "5" writes them, "0" drops them.
//
// "5" writes only what the teacher changed here: each learner with a change has the record read
// again under its lock, as a pupil's save reads it, and only the marks that differ from what the
// screen loaded (and the best score when it was set to 0) replaced, so a set that a pupil passes
// at another workstation while the screen is open stays passed, and a run a pupil saves at the
// same moment lands before or after the teacher's write, never under it. A learner without a
// change is not written; each write is one whole record at its offset.
#include <array>

#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kLearners = 49;
constexpr int kMarks = 32;

struct Entry {
  std::string marks;  // 32 characters "0" or "1", set 1 first
  int best = 0;
  std::string name;
};

// The working table as loaded and as edited, learner n at index n - 1.
struct Table {
  std::array<Entry, kLearners> loaded;
  std::array<Entry, kLearners> edited;
};

Table load_table() {
  Table t;
  const RecordBlock units = ReadUnitBlock();
  const RecordBlock names = ReadNameBlock();
  for (int n = 1; n <= kLearners; ++n) {
    shared.UserNumber = static_cast<int16_t>(n);
    const StoredUnitRecord r(units.record(record_number(n)));
    ReadLearnerName(names.record(record_number(n)));
    t.loaded[n - 1] = {r.marks(), r.LevelAndBest % 1000, teacher.DisplayName};
  }
  t.edited = t.loaded;
  return t;
}

void WriteCorrectedRecords(const Table& t) {
  if (!NamesUnit(main_state.CurrentCode)) return;  // the header names no unit to write into
  RecordState& r = record_state;
  open_unit_record_file();
  for (int n = 1; n <= kLearners; ++n) {
    shared.UserNumber = static_cast<int16_t>(n);
    locate_cursor(35, 8);
    BOX0S(4, 1);
    print_text(n);
    const Entry& was = t.loaded[static_cast<size_t>(n - 1)];
    const Entry& now = t.edited[static_cast<size_t>(n - 1)];
    if (now.marks == was.marks && now.best == was.best) continue;
    // Under the record's lock, as a pupil's save: the record as it is now (its level, runs and
    // seconds, and the marks of sets passed since) with only the teacher's edits applied.
    update_unit_record([&] {
      for (size_t k = 0; k < kMarks; ++k) {
        if (now.marks[k] != was.marks[k]) r.PassMarks[k] = now.marks[k];
      }
      if (now.best != was.best) shared.BestScore = static_cast<int16_t>(now.best);
    });
  }
  close_file(kUnitRecordFile);
  r.PreviousSaver = kLearners;
}

void draw_learner(const Entry& e, int index, int& caret) {
  set_colour(9, 15);
  locate_cursor(0, 15);
  print_using("(##)↓↑", index);
  set_colour(14, 1);
  locate_cursor(0, 16);
  BOX0(40, 1);
  print_using("&      &", fit_text(e.name, 8), kSemi);
  set_colour(5, 7);
  print_using("&                              &###", e.marks, e.best);
  set_colour(6, 1);
  locate_cursor(8, 18);
  print_text("→");
  locate_cursor(38, 18);
  print_text("←");
  if (caret > kMarks) caret = kMarks;
  locate_cursor(6 + caret, 17);
  BOX0S(3, 1);
  print_text(" ^ ");
}

// One key of the screen; false when it ends the screen ("5" after writing, "0").
bool handle_key(const std::string& key, Table& t, int& index, int& caret) {
  Entry& e = t.edited[static_cast<size_t>(index - 1)];
  const int code = key_code(key);
  if (code == kKeyDown) {
    if (index < kLearners) ++index;
  } else if (code == kKeyUp) {
    if (index > 1) --index;
  } else if (code == kKeyRight) {
    if (caret < kMarks) ++caret;
  } else if (code == kKeyLeft) {
    if (caret > 1) --caret;
  } else if (key == "-" || key == "+") {
    e.marks[static_cast<size_t>(caret - 1)] = key == "+" ? '1' : '0';
    ++caret;
  } else if (key == "/" || key == "*") {
    e.marks.assign(kMarks, key == "*" ? '1' : '0');
  } else if (key == ".") {
    e.best = 0;
  } else if (key == "5") {
    // With the share away the edits stay on the screen, for a "5" once it is back.
    return !ShareReached([&t] { WriteCorrectedRecords(t); }, AfterShareAway::kStayOnScreen);
  } else if (key == "0") {
    return false;
  }
  return true;
}

}  // namespace

void CorrectRecords() {
  const MainState& m = main_state;
  int index = 1;
  int caret = 1;
  set_colour(7, 1);
  PrintRuleLines();
  static const char* const kLegend[] = {"/:全て ｢0｣", "*:全て ｢1｣", "-:０に変更", "+:１に変更",
                                        ".:挑戦→０",  "5:記録 go!", "0:中    止"};
  ListMenuColumn(teacher.ThirdMenuItems, kLegend, 29);
  locate_cursor(0, 12);
  print_text(m.ClassGrade + "年" + m.ClassNumber + "組" + record_state.RecordPathTail +
             m.CurrentCode + "<RFN1$");
  Table t;
  if (!ShareReached([&t] { t = load_table(); }, AfterShareAway::kWaitForKey)) return;
  set_colour(7, 1);
  locate_cursor(8, 15);
  print_text(teacher.TypeColumnHeader, "try");
  for (;;) {
    draw_learner(t.edited[static_cast<size_t>(index - 1)], index, caret);
    std::string key;
    while (key.empty()) key = read_key();
    if (!handle_key(key, t, index, caret)) break;
  }
  close_file();
  set_colour(7);
}

}  // namespace pk
