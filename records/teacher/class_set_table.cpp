// [1](2) 表(各問題): the header's unit for the class, one line per learner number 1 to 49 with
// the name, the 32 pass marks and the best challenge score, drawn again from the record files
// while the teacher watches, so that the sets pupils pass meanwhile show up.
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// Polls of a tenth of a second each: the first drawing again after 100, every later one 67
// after the one before.
constexpr int kFirstRedraw = 100;
constexpr int kAfterRedraw = 33;

}  // namespace

void DrawClassSetTable() {
  set_colour(7, 1);
  clear_screen();
  const RecordBlock units = ReadUnitBlock();
  const RecordBlock names = ReadNameBlock();
  for (const int column : {8, 52}) {
    locate_cursor(column, 0);
    print_text(teacher.TypeColumnHeader, "try");
  }
  locate_cursor(46, 25);
  print_text("｢", teacher.HeaderUnitTitle, "｣  (0:終了)", main_state.CurrentCode, ".RF");
  set_colour(5);
  for (int n = 1; n <= 49; ++n) {
    shared.UserNumber = static_cast<int16_t>(n);
    const StoredUnitRecord r(units.record(record_number(n)));
    ReadLearnerName(names.record(record_number(n)));
    locate_cursor(44 * ((n - 1) / 25), (n - 1) % 25 + 1);
    print_using("&      &&                              &###", fit_text(teacher.DisplayName, 8),
                r.marks(), r.best());
  }
}

void ShowClassSetTable() {
  DrawClassSetTable();
  int polls = 0;
  for (;;) {
    teacher.PageKey = read_key();
    wait_ticks(10);
    if (++polls == kFirstRedraw) {
      DrawClassSetTable();
      polls = kAfterRedraw;
    }
    if (!teacher.PageKey.empty()) return;
  }
}

}  // namespace pk
