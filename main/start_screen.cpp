// The learner-number screen and a unit's start screen.
#include <algorithm>

#include "drill_common/pkw.h"
#include "main/learning_loop.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {
bool AboveGrade2(const std::string& grade_text) { return to_number(grade_text) > 2; }
}  // namespace

void ShowLearnerPrompt() {
  const MainState& m = main_state;
  clear_screen();
  set_colour(7);
  locate_cursor(0, 1);
  print_text(spaces(7) + repeat_char(26, "*"));
  for (int i = 0; i < 3; ++i) print_text(spaces(7) + "*" + spaces(24) + "*");
  print_text(spaces(7) + repeat_char(26, "*"));
  set_colour(6);
  locate_cursor(10, 3);
  print_text(shared.UnitTitle);
  const bool kanji = AboveGrade2(m.LearningGrade);
  set_colour(7);
  locate_cursor(13, 8);
  print_text(m.ClassGrade, kanji ? " 年  " : " ねん ", m.ClassNumber, kanji ? " 組" : " くみ");
  set_colour(1);
  locate_cursor(9, 11);
  print_text("(0:もどる 99:", kanji ? "記録" : "きろく", ")");
  set_colour(7);
  locate_cursor(10, 10);
  print_text("あなたの ", kanji ? "番号は" : "ばんごうは");
}

namespace {

// The name on the start screen and the extra seconds of the limit: everyone's, a learner's from
// the name record, or (another number) those of the start screen before.
void ChooseDisplayName() {
  MainState& m = main_state;
  EntryState& e = entry_state;
  const RecordState& r = record_state;
  if (shared.UserNumber == kEveryone) {
    m.DisplayName = "みなさん";
    e.LimitExtraSeconds = 400;
  } else if (shared.UserNumber < 50) {
    m.DisplayName = left_text(r.LearnerName, 16);
    e.LimitExtraSeconds = r.ExtraSeconds;
  }
  m.DisplayName = trim_text(m.DisplayName);
  if (m.DisplayName.empty()) {
    m.DisplayName = to_full_width(trim_text(to_text(shared.UserNumber))) + "ばんさん";
    if (shared.UserNumber >= 0 && shared.UserNumber <= 100)
      m.LearnerNames[shared.UserNumber] = m.DisplayName;
  }
}

void SetRunTimeLimit() {
  const MainState& m = main_state;
  // The limit stays above 0 and inside 16 bits whatever a name record or unit record holds.
  const double limit =
      (m.BaseSeconds + entry_state.LimitExtraSeconds) * (1 + record_state.TimeLevel / 20.0);
  shared.RunTimeLimit = store_int16(std::clamp(limit, 1.0, 32767.0));
  if (shared.ChallengeMark == "33_1m") shared.RunTimeLimit = 60;
}

// Row 0: the class, the name and the time limit; row 1: the title and the levels' header.
void DrawStartHead() {
  const MainState& m = main_state;
  set_colour(4);
  locate_cursor(2, 0);
  print_text(m.ClassGrade, "の", m.ClassNumber);
  set_colour(6);
  locate_cursor(14 - text_length(m.DisplayName) / 2, 0);
  print_text("[ ", m.DisplayName, " ]");
  set_colour(4);
  locate_cursor(34 - text_length(m.SecondsWord), 0);
  print_text(to_text(shared.RunTimeLimit), m.SecondsWord);

  const std::string title = trim_text(shared.UnitTitle);
  set_colour(1);
  locate_cursor(10 - text_length(title) / 2, 1);
  print_text("「", title, "」");
  set_colour(7);
  locate_cursor(27, 1);
  print_text("(1)(2)(3)(4)");
}

// The eight menu lines, each beside the numbers of its four sets.
void DrawMenuLines() {
  for (int row = 1; row <= 8; ++row) {
    set_colour(5);
    locate_cursor(2, 1 + row);
    print_text(shared.MenuLines[row], "  ");
    set_colour(3);
    for (int c = 1; c <= 4; ++c) {
      locate_cursor(24 + 3 * c, 1 + row);
      print_text(right_text(to_text(4 * (row - 1) + c), 2), ",");
    }
  }
}

// A learner's passed sets as "★" over their numbers, counted; everyone's cells keep the numbers.
void MarkPassedSets() {
  MainState& m = main_state;
  set_colour(3);
  m.PassedSetCount = 0;
  for (int s = 1; s <= 32; ++s) {
    locate_cursor(27 + 3 * ((s - 1) % 4), 2 + (s - 1) / 4);
    if (shared.UserNumber == kEveryone) break;
    BOX0(2, 0);
    if (substring(record_state.PassMarks, s, 1) == "0") {
      print_using("##", s);
    } else {
      print_text("★");
      ++m.PassedSetCount;
    }
  }
}

void DrawSetPrompt() {
  const MainState& m = main_state;
  const char* prompt = to_number(m.ClassGrade) > 2 ? " 何  番 " : "なんばん";
  set_colour(7);
  locate_cursor(2, 11);
  if (!m.GridMode) {
    print_text(prompt, " (0:もどる 88:名)");
  } else {
    shared.AnswerColour = 11;
    locate_cursor(4, 11);
    PT0();
    RK0();
    locate_cursor(8, 11);
    print_text("(0:もどる)");
  }
}

}  // namespace

void ShowStartScreen() {
  main_state.KanjiWording = AboveGrade2(main_state.LearningGrade);
  ChooseDisplayName();
  set_colour(7);
  clear_screen();
  SetRunTimeLimit();
  DrawStartHead();
  DrawMenuLines();
  MarkPassedSets();
  DrawSetPrompt();
}

void ShowGridStartScreen() {
  fill_box(at(26, 66), at(410, 358), 0);
  draw_grid_time_graph();  // the learner's grid times over the panel
}

}  // namespace pk
