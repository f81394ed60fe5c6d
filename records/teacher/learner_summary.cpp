// [2](1) 個人集計: one learner of the class, typed by number, in every unit of the catalogue: the
// passes, runs and whole minutes per unit, and running totals at the foot of each page.
#include <cmath>

#include "drill_common/pkw.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// The learner an entry names: 1 to 49 after rounding, else 0 (no record outside the class's 49
// learners is read, grown or shown).
int entered_learner(const std::string& typed) {
  double v = 0;
  try {
    v = round_whole(to_number(typed));
  } catch (const PkError&) {
    return 0;
  }
  return v >= 1 && v <= 49 ? static_cast<int>(v) : 0;
}

}  // namespace

void DrawLearnerSummaryRow(int slot, int row, int page, const RecordBlock& file,
                           SummaryTotals& totals) {
  const StoredUnitRecord r(file.record(record_number()));
  set_colour(6);
  locate_cursor(2, row);
  print_using("#年 &              &  ##回 ###回 ###分 &        &", page,
              fit_text(SlotTitle(slot), 16), r.passes(), r.passes() + r.failures(),
              r.seconds() / 60, fit_text(teacher.DisplayName, 10));
  totals.seconds += r.seconds();
  totals.runs += r.passes() + r.failures();
}

void ShowLearnerSummary() {
  const MainState& m = main_state;
  set_colour(7, 1);
  clear_screen();
  locate_cursor(1, 0);
  print_text(" <" + m.ClassGrade + "年 " + m.ClassNumber + "組> 学習者のNoは");
  main_state.FieldUnitWord = "番";
  int learner = 0;
  while (learner == 0) {
    teacher_number_field(25, 0, 2);
    if (shared.TypedText == "0" || shared.TypedText == kEscText) return;
    learner = entered_learner(shared.TypedText);
  }
  shared.UserNumber = static_cast<int16_t>(learner);
  ReadLearnerName(ReadNameBlock().record(record_number()));
  set_colour(4);
  locate_cursor(30, 0);
  print_text(teacher.DisplayName);
  set_colour(1);
  locate_cursor(8, 1);
  print_text("単元名          合格  学習  時間");
  SummaryTotals totals;
  WalkCatalogue({
      .every_class = false,
      .blank_column = 2,
      .blank_width = 45,
      .page_head = [](int) {},
      .unit_line =
          [&](int slot, int row, int page, const RecordBlock& file) {
            DrawLearnerSummaryRow(slot, row, page, file, totals);
          },
      .page_foot =
          [&](int) {
            set_colour(4);
            locate_cursor(8, 24);
            BOX0S(13, 1);  // the totals of the page before
            print_using("####回 ####分", totals.runs, totals.seconds / 60);
          },
  });
}

}  // namespace pk
