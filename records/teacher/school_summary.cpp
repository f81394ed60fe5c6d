// [2](4) 学校集計: the passes and whole hours of each school grade 1 to 6 (all its classes) in
// every unit of the catalogue, with running totals of runs, minutes and hours at the foot.
#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/teacher/teacher_screens.h"

namespace pk {

namespace {

constexpr const char* kGradeHeading =
    "年の学習         1年      2年      3年      4年      5年      6年";

}  // namespace

void DrawAllGradesSummaryRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals) {
  set_colour(6);
  locate_cursor(0, row);
  print_using("&            &", fit_text(SlotTitle(slot), 14));
  for (int k = 1; k <= 6; ++k) {
    BlockSums sums;
    // A grade's classes end at the first whose block the file lacks.
    for (int c = 1; c <= 20 && SumClassBlock(file, c, k, sums); ++c) {
    }
    locate_cursor(14 + 9 * (k - 1), row);
    BOX0(10, 1);
    set_colour(7);
    print_using("#####", sums.passes, kSemi);  // passes, not runs
    set_colour(6);
    print_using("###", sums.seconds / 3600, kSemi);  // whole hours, the rest dropped
    totals.seconds += sums.seconds;
    totals.runs += sums.passes + sums.failures;
  }
}

void ShowAllGradesSummary() {
  set_colour(7, 1);
  clear_screen();
  locate_cursor(5, 0);
  print_text(" < 全年生 >");
  SummaryTotals totals;
  WalkCatalogue({
      .every_class = true,
      .blank_column = 0,
      .blank_width = 40,
      .page_head = [](int page) { print_grade_page_head(page, kGradeHeading); },
      .unit_line =
          [&](int slot, int row, int, const RecordBlock& file) {
            DrawAllGradesSummaryRow(slot, row, file, totals);
          },
      .page_foot = [&](int) { print_hours_foot(totals); },
  });
}

}  // namespace pk
