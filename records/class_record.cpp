// The class record screen (code 99) and the class's learning log.
#include <array>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher_settings.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kLearners = 49;
constexpr int kTitleWidth = 14;  // of the log line

AuxiliaryMenu& menu_hook() {
  static AuxiliaryMenu hook = nullptr;
  return hook;
}

// Passed-set tallies, indexed by the number of passed sets 0 to 32.
using Tally = std::array<int, 33>;

struct Totals {
  long runs = 0;
  long seconds = 0;  // beyond 16 bits for a class (49 learners of up to 32767 s)
};

void add_record_totals(Totals& t) {
  const RecordState& r = record_state;
  t.runs += r.PassedSets + r.FailCount;  // the passed sets, not the passes counted in the record
  t.seconds += r.StudySeconds;
}

// One column of i passed sets at column number c (advanced by one).
void draw_record_column(int i, int& c, int colour) {
  const int x = 12 * c + 8;
  if (i == 0) {
    draw_line(at(x, 370), at(x + 8, 370), colour);
  } else {
    for (int k = 1; k <= i; ++k) draw_box(at(x, 380 - 10 * k), at(x + 8, 374 - 10 * k), colour);
  }
  ++c;
}

void draw_group(const Tally& tally, int first_column, int colour) {
  int c = first_column;
  for (int i = 0; i <= 32; ++i) {
    for (int n = 0; n < tally[i]; ++n) draw_record_column(i, c, colour);
  }
}

// Where the record folder takes no byte-range locks (the saves then lock with lock files), or
// takes no lock file either (the saves then run unlocked), the screen says so once a run of the
// program, and the log keeps it for the person who sets up the share.
struct LockNotice {
  const char* screen;
  const char* log;
};
constexpr LockNotice kLockFileNotice{"RFn:バイト範囲ロック不可→ロックファイル",
                                     "RFnはバイト範囲ロック不可: ロックファイルで保存"};
constexpr LockNotice kUnlockedNotice{"RFn:ロックファイル不可→ロックなしで保存", kNoLockFileNotice};

const LockNotice* lock_notice_for(RecordLocks locks) {
  if (locks == RecordLocks::kLockFile) return &kLockFileNotice;
  if (locks == RecordLocks::kNone) return &kUnlockedNotice;
  return nullptr;
}

void append_learning_log(long runs, long minutes, const LockNotice* lock_notice) {
  ensure_folder(learning_log_folder());
  if (lock_notice != nullptr) {
    const std::string when = date_text() + " " + left_text(time_text(), 5) + " ";
    append_to_text_file(learning_log_path(), when + lock_notice->log + "\r\n");
  }
  append_to_text_file(learning_log_path(), learning_log_line(runs, minutes) + "\r\n");
}

struct ClassTallies {
  Tally first{};
  Tally second{};  // learners 21 to 49 when the record is grouped
  Totals totals;
  const LockNotice* lock_notice = nullptr;  // to be given on this visit
};

// Reads every learner's unit record, each learner's number shown over the one before.
ClassTallies read_class_tallies(bool grouped) {
  const MainState& m = main_state;
  const RecordState& r = record_state;
  fill_box(at(0, 0), at(639, 469), 0);
  locate_cursor(3, 3);
  print_text("/////　読み取り  (", m.CurrentTitle, ") /////");
  ClassTallies t;
  open_unit_record_file();
  if (!record_state.LockNoticeGiven) t.lock_notice = lock_notice_for(record_locks(kUnitRecordFile));
  for (int n = 1; n <= kLearners; ++n) {
    get_record(kUnitRecordFile, record_number(n));
    decode_unit_record();
    add_record_totals(t.totals);
    locate_cursor(18, 8);
    BOX0(3, 0);  // each learner's number over the one before
    print_text(n);
    ++(grouped && n >= 21 ? t.second : t.first)[r.PassedSets];
  }
  close_file(kUnitRecordFile);
  return t;
}

// The frame, the heading and the totals line with the way out.
void draw_class_record_head(long runs, long minutes, const TeacherSettings& codes) {
  const MainState& m = main_state;
  fill_box(at(0, 0), at(639, 469), 0);
  draw_box(at(8, 48), at(620, 382), 14);
  for (int i = 1; i <= 3; ++i)
    draw_line(at(8, 372 - 100 * i), at(620, 372 - 100 * i), 1, kStyleDotted);
  set_colour(4);
  locate_cursor(10, 0);
  print_text(m.KanjiWording ? "[ 記  録 ]  " : "[ き ろ く ]  ", date_text());
  locate_cursor(0, 12);
  print_using("#####回####分", runs, minutes, kSemi);
  // The default code stands on the line as it always has; a school's own code stays off a
  // pupil's screen.
  const bool own_code = !codes.Known || codes.AuxMenuEntry != TeacherSettings{}.AuxMenuEntry;
  print_text(" (0:おわり 補", own_code ? std::string() : ":" + codes.AuxMenuEntry, ")");
}

void draw_class_record(const ClassTallies& t, long minutes, const TeacherSettings& codes,
                       bool grouped) {
  draw_class_record_head(t.totals.runs, minutes, codes);
  // "W" puts the first group in red; its second group is then blue, the other way round from
  // "M" and the blank.
  const bool w = main_state.RecordGrouping == "W";
  draw_group(t.first, 1, w ? 5 : 3);
  if (grouped) draw_group(t.second, 21, w ? 3 : 5);
  if (t.lock_notice != nullptr) {
    set_colour(2);
    locate_cursor(0, 13);
    print_text(t.lock_notice->screen);
    record_state.LockNoticeGiven = true;
  } else if (const int waiting = waiting_run_count(); waiting > 0) {
    // Runs whose saves could not be made (the share away, a lock never freed) wait on this
    // computer until a save or a start reaches their record folder. The row is the lock notice's,
    // which a run gives once: the count shows on every other visit.
    set_colour(6);
    locate_cursor(0, 13);
    print_text("このパソコンに 保存待ちの記録 " + std::to_string(waiting) + "件");
  }
}

}  // namespace

void set_auxiliary_menu(AuxiliaryMenu menu) { menu_hook() = menu; }

void auxiliary_menu() {
  if (menu_hook() != nullptr) menu_hook()();
}

std::string learning_log_path() {
  const MainState& m = main_state;
  return learning_log_folder() + "\\" + m.ClassGrade + "N" + m.ClassNumber + ".txt";
}

std::string learning_log_line(long runs, long minutes) {
  const MainState& m = main_state;
  return format_using(
      "&      & &   & !年 ##組#####回####分 / !年 &            &",
      {date_text(), left_text(time_text(), 5), m.ClassGrade, to_number(m.ClassNumber), runs,
       minutes, m.LearningGrade, fit_text(m.CurrentTitle, kTitleWidth)});
}

void show_class_record() {
  MainState& m = main_state;
  const bool grouped = !m.RecordGrouping.empty();
  const ClassTallies tallies = read_class_tallies(grouped);
  const long minutes = tallies.totals.seconds / 60;
  const TeacherSettings codes = teacher_settings();
  draw_class_record(tallies, minutes, codes, grouped);
  // Input: any entry ends the screen.
  set_colour(6);
  m.FieldUnitWord = m.NumberWord;
  IN0(34, 12, 2, "");
  append_learning_log(tallies.totals.runs, minutes, tallies.lock_notice);
  if (codes.Known && shared.TypedText == codes.AuxMenuEntry) {
    record_state.NameListDirection = shared.TypedText;
    auxiliary_menu();
  }
}

}  // namespace pk
