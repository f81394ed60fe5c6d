// [2](2) 学級集計: the class's runs and minutes in every unit of the catalogue, with running
// totals of runs, minutes and hours at the foot of each page.
#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"

namespace pk {

void ShowClassSummary() {
  const MainState& m = main_state;
  set_colour(6, 1);
  clear_screen();
  set_colour(5);
  locate_cursor(4, 0);
  print_text("「" + m.ClassGrade + "年 " + m.ClassNumber + "組 " + "学級集計」");
  set_colour(1);
  locate_cursor(4, 1);
  print_text("単元名           回数(回) 時間(分)");
  SummaryTotals totals;
  WalkCatalogue({
      .every_class = false,
      .blank_column = 2,
      .blank_width = 45,
      .page_head =
          [](int page) {
            set_colour(5);
            locate_cursor(24, 0);
            BOX0S(2, 1);
            print_text(page, "年の学習");
            set_colour(6);
          },
      .unit_line =
          [&](int slot, int row, int, const RecordBlock& file) {
            SummaryTotals unit;
            for (int i = 1; i <= 49; ++i) {
              DecodeCounts(file.record(record_number(i)));
              unit.seconds += teacher.RecordSeconds;
              unit.runs += teacher.RecordPasses + teacher.RecordFailures;
            }
            totals.seconds += unit.seconds;
            totals.runs += unit.runs;
            set_colour(6);
            locate_cursor(2, row);
            // Minutes rounded, halves up: 100 seconds show 2.
            print_using("&              & #####回  #####分", fit_text(SlotTitle(slot), 16),
                        unit.runs, unit.seconds / 60.0);
          },
      .page_foot =
          [&](int) {
            set_colour(4);
            locate_cursor(0, 24);
            BOX0(38, 1);
            print_using("累計######回######分####.#時間", totals.runs, totals.seconds / 60.0,
                        totals.seconds / 3600.0);
          },
  });
}

}  // namespace pk
