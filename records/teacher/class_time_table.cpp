// [1](1) 表(秒正誤): the header's unit for the class, one row per learner number 1 to 49 with the
// name, minutes, passed and failed runs and the best challenge score, and the class's totals.
#include "drill_common/cells.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

void ShowClassTimeTable() {
  long total_seconds = 0;
  long total_runs = 0;
  const RecordBlock units = ReadUnitBlock();
  const RecordBlock names = ReadNameBlock();
  set_colour(7, 1);
  clear_screen();
  locate_cursor(4, 0);
  print_text("｢", teacher.HeaderUnitTitle, "｣", kComma, "[", main_state.CurrentCode, ".RF]");
  for (const int column : {0, 26, 52}) {
    locate_cursor(column, 1);
    print_text(" 名  前    分 正 誤 試");
  }
  set_colour(5, 1);
  for (int n = 1; n <= 49; ++n) {
    shared.UserNumber = static_cast<int16_t>(n);
    const StoredUnitRecord r(units.record(record_number(n)));
    ReadLearnerName(names.record(record_number(n)));
    locate_cursor(26 * ((n - 1) / 20), (n - 1) % 20 + 2);
    // Minutes rounded, halves up (90 seconds show 2).
    print_using("&       &#### ## ## ##", fit_text(teacher.DisplayName, 9), r.seconds() / 60.0,
                r.passes(), r.failures(), r.best());
    total_seconds += r.seconds();
    total_runs += r.passes() + r.failures();
  }
  locate_cursor(58, 22);
  print_text("(0:終了)");
  set_colour(6);
  print_using_at(56, 15, "合計 ####回", total_runs);
  print_using_at(61, 17, "####分", total_seconds / 60.0);
  print_using_at(56, 19, "(##.## 時間)", total_seconds / 3600.0);
  WaitAnyKey();
}

}  // namespace pk
