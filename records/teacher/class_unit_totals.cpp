// [1](4) 集計(時回): for the class, every unit of the catalogue, a page per learning grade, with
// one digit per learner number 1 to 49: the last digit of the learner's passed runs, its tens as
// its colour. The foot counts the runs and whole minutes of every unit shown so far.
#include "drill_common/pkw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// The colour of a digit by the tens of the pass count, as the key on row 0 shows it.
int digit_colour(int passes) {
  constexpr int kByTens[] = {7, 6, 3, 2};
  return kByTens[std::min(passes / 10, 3)];
}

}  // namespace

void DrawUnitPassRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals) {
  set_colour(6);
  locate_cursor(2, row);
  print_using("&              &", fit_text(SlotTitle(slot), 16));
  for (int m = 1; m <= 49; ++m) {
    shared.UserNumber = static_cast<int16_t>(m);
    SplitPassAndFail(file.record(record_number(m)));
    const int passes = record_state.PassCount;
    set_colour(digit_colour(passes));
    locate_cursor(18 + m + (m - 1) / 5, row);
    print_using("#", passes % 10, kSemi);
    totals.seconds += teacher.SplitSeconds;
    totals.runs += passes + record_state.FailCount;
  }
}

void ShowClassUnitTotals() {
  const MainState& m = main_state;
  set_colour(6, 1);
  clear_screen();
  locate_cursor(3, 0);
  print_text(" <", m.ClassGrade, "年 ", m.ClassNumber, "組>");
  locate_cursor(19, 0);
  const struct {
    const char* text;
    int colour;
  } key[] = {{"1-9 ", 7}, {"10-19 ", 6}, {"20-29 ", 3}, {"30-32", 2}};
  for (const auto& k : key) {
    set_colour(k.colour);
    print_text(k.text, kSemi);
  }
  SummaryTotals totals;
  WalkCatalogue({
      .every_class = false,
      .blank_column = 2,
      .blank_width = 77,
      .page_head =
          [](int page) {
            set_colour(1);
            locate_cursor(2, 1);
            BOX0S(3, 1);  // the grade of the page before
            print_text(page,
                       "年生の学習    1     6    11    16    21    26    31    36    41    46番");
          },
      .unit_line = [&](int slot, int row, int,
                       const RecordBlock& file) { DrawUnitPassRow(slot, row, file, totals); },
      .page_foot =
          [&](int) {
            set_colour(4);
            locate_cursor(8, 24);
            BOX0(30, 1);
            print_using("#######回 #####分", totals.runs, totals.seconds / 60);
          },
  });
}

}  // namespace pk
