// The learning loop: who is learning, their records, the start screen, the set, the run.
#include "main/learning_loop.h"

#include <functional>

#include "drill_common/pkw.h"
#include "main/dispatch.h"
#include "main/program.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher_settings.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kTimesTableUnit = "JYOU31";

// Reads the learner's records; false when every set is passed (the loop starts again).
bool ReadLearnerRecords() {
  MainState& m = main_state;
  read_unit_record();
  read_name_record();
  if (m.CurrentCode == kTimesTableUnit) load_times_table_record();
  if (m.GridMode) read_grid_times();
  if (record_state.PassedSets >= 32) {
    show_learning_finished();
    m.PersonalMode = false;
    return false;
  }
  return true;
}

// A share that went away (a network that drops for a minute) ends no pupil's program: the
// learner prompt says so, and the number can be typed again once it is back.
bool share_away_due = false;

// Runs `read` (a learner's records, the class record screen); false when it met the record
// folder's share away, which the next learner prompt then names. Other file errors end the
// program with their message.
bool ReachedRecords(const std::function<void()>& read) {
  if (share_stayed(read)) return true;
  share_away_due = true;
  return false;
}

void SayShareAway() {
  if (!share_away_due) return;
  share_away_due = false;
  set_colour(2);
  locate_cursor(9, 12);
  print_text(share_away_line(shared.RecordFolder));
  locate_cursor(9, 13);
  print_text(share_folder_line(shared.RecordFolder));
}

void EmptyRecordForEveryone() {
  RecordState& r = record_state;
  r.PassMarks = std::string(32, '0');
  r.PassedSets = 0;
  r.PassCount = 0;
  r.StudySeconds = 0;
  r.TimeLevel = 0;
  shared.BestScore = 0;
  if (main_state.GridMode) {
    for (int k = 1; k <= 32; ++k) main_state.GridTimes[k] = 0;
  }
}

void ShowStart() {
  if (shared.UserNumber == kEveryone) EmptyRecordForEveryone();
  ShowStartScreen();
  if (main_state.GridMode) ShowGridStartScreen();
  if (left_text(shared.ChallengeMark, 2) == "33") {
    set_colour(4);
    locate_cursor(2, 10);
    print_using("あなたに ちょうせん ---- 33(###)", shared.BestScore);
  }
}

// kRename: the name was changed at the set prompt; the records are read again.
enum class Next { kHead, kContents, kRun, kRename };

// The times-table unit's learner prompt offers the personal record (98) and everyone's (99).
void ShowTimesTableCodes() {
  locate_cursor(7, 11);
  BOX0(20, 0);
  set_colour(7);
  print_text("(きろく じぶん:98 みんな:99)");
}

// Code 66: the prompt turns to personal learning, whose learner goes on from run to run.
void StartPersonalLearning() {
  set_colour(6);
  locate_cursor(9, 11);
  BOX0(18, 0);
  locate_cursor(11, 11);
  BOX0(18, 0);
  print_text("( 0 : もくじ  )");
  set_colour(3);
  locate_cursor(10, 10);
  BOX0(8, 0);
  print_text(main_state.KanjiWording ? "個人学習" : "こじん  ");
  main_state.PersonalMode = true;
}

// Code 99: the class record screen.
void ShowClassRecordOfThisUnit() {
  // The teacher's screens walk the catalogue and may leave another unit's code behind; the
  // runs that follow are still the prepared unit's, and so are their records. Their tables
  // walk the learners in UserNumber and leave the last, 49: after 66 that learner goes on.
  const std::string prepared = main_state.CurrentCode;
  ReachedRecords(show_class_record);
  main_state.CurrentCode = prepared;
}

// A code typed into `ReadCode`'s field at `row` (column 30, two places); left in TypedText.
void ReadPromptCode(const char* mode, int row) {
  EntryState& e = entry_state;
  e.EntryMode = mode;
  e.EntryColumn = 30;
  e.EntryRow = row;
  e.EntryLength = 2;
  ReadCode();
}

// The learner prompt; kRun here means "a learner or everyone is chosen: show the start screen".
Next AskLearner() {
  MainState& m = main_state;
  ShowLearnerPrompt();
  const bool times_table = m.CurrentCode == kTimesTableUnit;
  if (times_table) ShowTimesTableCodes();
  SayShareAway();
  for (;;) {
    ReadPromptCode("IN0NL", 10);
    const std::string& code = shared.TypedText;
    if (times_table && code == "98") {
      show_personal_record();  // leaves "*START0": the loop starts again
      return Next::kHead;
    }
    const double value = to_number(code);
    shared.UserNumber = store_int16(value);
    m.BaseSeconds = 120;
    if (code == "0") {
      m.PersonalMode = false;
      return Next::kContents;
    }
    if (code == "55") end_program();
    if (code == "66") {
      StartPersonalLearning();
      continue;
    }
    if (code == "77") {
      shared.UserNumber = kEveryone;
      return Next::kRun;
    }
    if (code == kEscText) return Next::kContents;
    if (code == "99") {
      ShowClassRecordOfThisUnit();
      return Next::kHead;
    }
    if (value < 1) return Next::kContents;
    if (value > 49) continue;
    bool all_passed = false;
    if (!ReachedRecords([&] { all_passed = !ReadLearnerRecords(); })) return Next::kHead;
    return all_passed ? Next::kHead : Next::kRun;
  }
}

// A grid unit's set prompt: the teacher's erase code opens the grid record erase; any code but
// 0 runs the first set not passed. True when a run is chosen, with Selection set.
bool GridRunChosen(const std::string& code) {
  const TeacherSettings codes = teacher_settings();
  if (codes.Known && code == codes.GridEraseEntry) erase_grid_records();  // leaves its last key
  if (trim_text(code) == "0") return false;
  shared.SessionMode = kSessionGrid;
  const int first = find_text(1, record_state.PassMarks, "0");
  shared.Selection = static_cast<int16_t>(first == 0 ? 1 : first);
  return true;
}

// The set prompt; kRun leaves Selection set for the run.
Next AskSet() {
  MainState& m = main_state;
  const RecordState& r = record_state;
  for (;;) {
    set_colour(5);
    locate_cursor(30, 11);
    BOX0(8, 0);
    ReadPromptCode("IN0S", 11);
    const std::string& code = shared.TypedText;
    if (m.GridMode && GridRunChosen(code)) return Next::kRun;
    const double value = to_number(code);
    shared.Selection = store_int16(value);
    if (code == "00") return Next::kContents;
    if (code == kEscText) {
      shared.UserNumber = 0;
      m.PersonalMode = false;
      return Next::kHead;
    }
    if (shared.Selection == 33 && left_text(shared.ChallengeMark, 2) == "33") return Next::kRun;
    if (shared.Selection == 44) {
      choose_random_set();  // the chosen set goes through the tests below
    } else if (shared.Selection == 88) {
      change_learner_name();
      return Next::kRename;
    }
    if (shared.Selection > 32) {
      locate_cursor(12, 11);
      BOX0(14, 0);
      print_text(" えらべません");
      continue;
    }
    if (shared.Selection == 0) {
      shared.UserNumber = 0;
      m.PersonalMode = false;
      clear_screen();
      return Next::kHead;
    }
    if (shared.UserNumber == kEveryone && shared.Selection >= 1) return Next::kRun;
    if (shared.Selection < 1 || substring(r.PassMarks, shared.Selection, 1) == "1") {
      set_colour(11);
      locate_cursor(1, 10);
      print_text(m.KanjiWording ? "もう一度 選んでください" : "もういちど えらんでください");
      continue;
    }
    set_colour(7);
    return Next::kRun;
  }
}

void RunPresets() {
  if (!main_state.GridMode) {
    mark_chosen_set();
    TIMER0(5);
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  main_state.RunSelection = shared.Selection;
  shared.RunResult = kPassed;
}

}  // namespace

void HandleRunResult() {
  MainState& m = main_state;
  shared.SessionMode.clear();
  const float diff = static_cast<float>(timer_seconds()) - shared.RunStart;
  m.ElapsedSeconds = diff < 0 ? 60 : diff;
  const bool everyone = shared.UserNumber == kEveryone;
  bool ended_by_status = true;
  if (shared.EndStatus == kEndChallengeOver) {
    show_end_message();
    if (!everyone) save_unit_record();
    wait_ticks(3);
  } else if (!shared.EndStatus.empty()) {
    if (!everyone) record_failure();
  } else {
    ended_by_status = false;
    if (shared.RunResult == kPassed) {
      if (!everyone) record_pass();
      show_pass_message();
      if (m.GridMode) save_grid_time();
    } else if (shared.RunResult == kFailed) {
      if (m.GridMode || !everyone) show_end_message();
      if (!everyone) record_failure();
    }
    if (m.CurrentCode == kTimesTableUnit) save_times_table_record();
  }
  // A save that could not be made waits on this computer: the pupil reads so over the screen the
  // run ended on (after Esc too, which shows none of its own), and the program goes on.
  tell_of_kept_run();
  if (!ended_by_status && !everyone) TIMER0(10);
  if (ended_by_status && everyone) m.BaseSeconds = 600;
  if (shared.EndStatus != kEscText) TIMER0(10);
  if (!m.PersonalMode) shared.UserNumber = 0;
}

void LearningLoop() {
  MainState& m = main_state;
  const bool kanji = to_number(m.LearningGrade) > 2;
  m.SecondsWord = kanji ? " 秒 " : " びょう ";
  m.NumberWord = kanji ? " 番 " : " ばん ";
  m.KanjiWording = kanji;
  for (;;) {
    shared.EndStatus.clear();
    const std::string head = left_text(m.CurrentCode, 2);
    m.GridMode = head == "M_" || head == "m_";
    Next next = Next::kRun;
    if (shared.UserNumber == kEveryone) {
      next = Next::kRun;
    } else if (m.PersonalMode && is_recorded_learner()) {
      bool all_passed = false;
      if (ReachedRecords([&] { all_passed = !ReadLearnerRecords(); })) {
        next = all_passed ? Next::kHead : Next::kRun;
      } else {
        next = AskLearner();  // personal learning waits at the prompt until the share is back
      }
    } else {
      next = AskLearner();
    }
    if (next == Next::kContents) return;
    if (next == Next::kHead) continue;
    ShowStart();
    next = AskSet();
    // After a name change the learner's records are read again and the start screen is new.
    while (next == Next::kRename) {
      if (shared.UserNumber != kEveryone && !ReadLearnerRecords()) break;
      ShowStart();
      next = AskSet();
    }
    if (next == Next::kContents) return;
    if (next == Next::kHead || next == Next::kRename) continue;
    RunPresets();
    clear_screen();
    RunUnit();
    HandleRunResult();
  }
}

}  // namespace pk
