// [4](2) もくじ: the unit catalogue, all seven fields of each slot, a page of 20 slots per grade
// chosen with Up and Down.
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/shared_state.h"

namespace pk {

void DrawContentsPage(int grade) {
  for (int r = 1; r <= 20; ++r) {
    const size_t slot = static_cast<size_t>(20 * (grade - 1) + r);
    locate_cursor(33, r + 2);
    BOX0(40, 1);
    print_using("! && & & &               &!&          &!", shared.CatalogueGrade[slot],
                catalogue.Subject[slot], catalogue.Number[slot],
                fit_text(catalogue.Title[slot], 17), catalogue.Field5[slot], catalogue.Code[slot],
                catalogue.Field7[slot]);
  }
}

void ShowContents() {
  set_colour(7);
  locate_cursor(41, 1);
  print_text("もくじ (↑↓:学年  ０:中止)");
  int grade = 1;
  DrawContentsPage(grade);
  for (;;) {
    std::string key;
    while (key.empty()) key = read_key();
    const int code = key_code(key);
    if (code == kKeyDown && grade < 6) ++grade;
    if (code == kKeyUp && grade > 1) --grade;
    if (key == "0") return;
    DrawContentsPage(grade);
  }
}

}  // namespace pk
