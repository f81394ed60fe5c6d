// The walk of the catalogue that the class unit totals and the four summaries share: six pages of
// 20 slots, each unit's record file read once.
#include "drill_common/pkw.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

RecordBlock read_unit_file(bool every_class) {
  open_unit_record_file();
  RecordBlock file =
      every_class ? read_every_class_block(kUnitRecordFile) : read_class_block(kUnitRecordFile);
  close_file(kUnitRecordFile);
  return file;
}

}  // namespace

bool SumClassBlock(const RecordBlock& file, int klass, int grade, BlockSums& sums) {
  const long before = 300L * (klass - 1) + 50L * (grade - 1);
  if (file.count() < before + 49) return false;
  for (int i = 1; i <= 49; ++i) {
    shared.UserNumber = static_cast<int16_t>(i);
    SplitPassAndFail(file.record(before + i));
    sums.passes += record_state.PassCount;
    sums.failures += record_state.FailCount;
    sums.seconds += teacher.SplitSeconds;
  }
  return true;
}

void print_grade_page_head(int page, const char* heading) {
  set_colour(1);
  locate_cursor(0, 1);
  BOX0S(2, 1);  // the grade of the page before
  print_text(to_text(static_cast<long>(page)) + heading);
}

void print_hours_foot(const SummaryTotals& totals) {
  set_colour(4);
  locate_cursor(0, 24);
  BOX0(38, 1);  // the foot of the page before: new digits do not cover old ones
  print_using("#########回########分#####時間", totals.runs, totals.seconds / 60.0,
              totals.seconds / 3600.0);
}

void WalkCatalogue(const CatalogueWalk& walk) {
  SaveCurrentUnit();
  for (int page = 1; page <= 6; ++page) {
    walk.page_head(page);
    for (int u = 1; u <= 20; ++u) {
      const int slot = 20 * (page - 1) + u;
      const int row = u + 1;
      locate_cursor(walk.blank_column, row);
      BOX0(walk.blank_width, 1);
      const std::string code = SlotCode(slot);
      if (IsEmptySlotCode(code)) continue;
      main_state.CurrentCode = code;
      walk.unit_line(slot, row, page, read_unit_file(walk.every_class));
    }
    walk.page_foot(page);
    AskNextPage();
    if (teacher.PageReply == "RETURN") {
      RestoreCurrentUnit();
      return;
    }
  }
  set_colour(2);
  locate_cursor(41, 24);
  print_text("０：終わり");
  WaitAnyKey();
  RestoreCurrentUnit();
}

}  // namespace pk
