// [2](3) 学年集計: for the school grade, the whole hours of each of its 20 classes in every unit
// of the catalogue, with running totals of runs, minutes and hours at the foot of each page.
#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"

namespace pk {

namespace {

constexpr const char* kClassHeading =
    "年の学習  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20組";

}  // namespace

void DrawGradeSummaryRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals) {
  const int grade = static_cast<int>(round_whole(to_number(main_state.ClassGrade)));
  set_colour(6);
  locate_cursor(0, row);
  BOX0(8, 1);
  print_using("&        &", fit_text(SlotTitle(slot), 10));
  for (int c = 1; c <= 20; ++c) {
    BlockSums sums;
    // The line ends at the first class whose block the file lacks.
    if (!SumClassBlock(file, c, grade, sums)) return;
    locate_cursor(10 + 3 * (c - 1), row);
    BOX0(8, 1);
    set_colour(5 + c % 2);
    print_using("###", sums.seconds / 3600, kSemi);  // whole hours, the rest dropped
    totals.seconds += sums.seconds;
    totals.runs += sums.passes + sums.failures;
  }
}

void ShowGradeSummary() {
  set_colour(7, 1);
  clear_screen();
  locate_cursor(5, 0);
  print_text(" < " + main_state.ClassGrade + "年生 >");
  SummaryTotals totals;
  WalkCatalogue({
      .every_class = true,
      .blank_column = 0,
      .blank_width = 79,
      .page_head = [](int page) { print_grade_page_head(page, kClassHeading); },
      .unit_line = [&](int slot, int row, int,
                       const RecordBlock& file) { DrawGradeSummaryRow(slot, row, file, totals); },
      .page_foot = [&](int) { print_hours_foot(totals); },
  });
}

}  // namespace pk
