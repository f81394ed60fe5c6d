// What a run leaves in the learner's unit record, and the screens that tell the pupil how it
// ended.
#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

const std::array<std::array<int, 2>, 33> kStarRing = {{
    {306, 20},  {340, 22},  {372, 32},  {402, 48},  {428, 68},  {450, 94},  {466, 124},
    {476, 156}, {478, 190}, {476, 224}, {466, 256}, {454, 286}, {430, 312}, {404, 334},
    {374, 350}, {342, 360}, {308, 362}, {274, 360}, {242, 350}, {212, 334}, {186, 314},
    {164, 288}, {148, 258}, {138, 226}, {136, 192}, {138, 158}, {148, 126}, {164, 96},
    {184, 70},  {210, 48},  {240, 32},  {272, 22},  {306, 20},
}};

namespace {

// What a run changes in the current learner's record, applied to the record as stored at the
// moment of the save, so that what another workstation saved for the same learner stays. The
// slot-50 note of "名前有" is the run's own save's: a run written later from this computer's
// waiting runs leaves it as it stands.
void store_run(const RunChange& c, bool note_previous_saver) {
  const MainState& m = main_state;
  open_unit_record_file();
  RecordState& r = record_state;
  if (note_previous_saver && m.NameMode == "名前有" && r.PreviousSaver != kEveryone) {
    // Slot 50 of block "class" tells who saved last; the rest of that record is zero.
    UnitRecordFields& f = r.unit_fields;
    set_field(f.LevelAndBest, pack_int16(r.PreviousSaver));
    for (std::string* field : {&f.PassAndFail, &f.StudySeconds, &f.MarksHigh, &f.MarksLow})
      set_field(*field, pack_int16(0));
    put_record(kUnitRecordFile, 50 * static_cast<long>(to_number(m.ClassNumber)));
  }
  update_unit_record([&] {
    if (c.outcome == RunOutcome::kPass) {
      r.PassMarks[static_cast<size_t>(c.set - 1)] = '1';
      r.PassCount = static_cast<int16_t>(std::min(r.PassCount + 1, 32));
      r.TimeLevel = static_cast<int16_t>(r.TimeLevel <= 0 ? 0 : r.TimeLevel - 5);
    } else if (c.outcome == RunOutcome::kFailure) {
      if (r.TimeLevel >= 25) {
        r.TimeLevel = 25;  // a failure at the top level is not counted
      } else {
        r.TimeLevel = static_cast<int16_t>(r.TimeLevel + 5);
        r.FailCount = static_cast<int16_t>(std::min(r.FailCount + 1, 765));
      }
    }
    r.PassCount = std::min<int16_t>(r.PassCount, 32);
    r.FailCount = std::min<int16_t>(r.FailCount, 765);
    // A signed 16-bit total: it stops at 32767 seconds (about nine hours in one unit).
    r.StudySeconds = store_int16(std::clamp(r.StudySeconds + c.seconds, -32768.0, 32767.0));
    shared.BestScore = std::max<int16_t>(shared.BestScore, static_cast<int16_t>(c.best));
  });
  r.PreviousSaver = shared.UserNumber;
  close_file(kUnitRecordFile);
}

// A save that cannot be made (a lock never freed, a share gone, a full disk, a record file closed
// to this account) ends nothing: the run waits on this computer (records/waiting_runs.h).
void save_run(RunOutcome outcome, int set) {
  if (!is_recorded_learner()) return;
  // A challenge may have raised the best score.
  const RunChange change{outcome, set, main_state.ElapsedSeconds, shared.BestScore};
  WaitingRun run = waiting_run_here(WaitingRun::kUnitRun);
  run.change = change;
  save_or_keep(kUnitRecordFile, run, [&] { store_run(change, true); });
}

// "[" + the first 16 bytes of the display name + "]", centred on `middle` by the name's length.
void print_display_name(int middle, int row) {
  const std::string& name = main_state.DisplayName;
  locate_cursor(middle - text_length(name) / 2, row);
  print_text("[", left_text(name, 16), "]");
}

}  // namespace

void store_run_change(const RunChange& change) { store_run(change, false); }

void save_unit_record() { save_run(RunOutcome::kFinished, 0); }

void record_pass() {
  const int set = shared.Selection;
  // PassMarks has no place for the challenge (33): a challenge reported as passed is saved as
  // a finished challenge, with its time and best score only.
  if (set < 1 || set > 32) {
    save_run(RunOutcome::kFinished, 0);
  } else {
    save_run(RunOutcome::kPass, set);
  }
}

void record_failure() { save_run(RunOutcome::kFailure, 0); }

// --- Screens -----------------------------------------------------------------------------------

void draw_star_ring() {
  const int stars = std::clamp<int>(record_state.PassedSets + 1, 0, 33);
  for (int i = 0; i < stars; ++i) draw_text("★", kStarRing[i][0], kStarRing[i][1], 1, 1, 13);
}

void show_learning_finished() {
  clear_screen();
  set_colour(3);
  locate_cursor(16, 3);
  print_text("あなたの");
  locate_cursor(14, 5);
  print_text("がくしゅうは");
  set_colour(2);
  locate_cursor(14, 7);
  print_text("おわりました");
  set_colour(5);
  locate_cursor(15, 9);
  print_text("(ｴﾝﾀｰ ｷｰを)");
  draw_star_ring();
  TIMER0(30);
}

void show_pass_message() {
  const MainState& m = main_state;
  clear_screen();
  set_colour(5);
  locate_cursor(15, 3);
  print_text(shared.Selection, m.NumberWord);
  locate_cursor(14, 7);
  print_text(m.KanjiWording ? " 合格 " : "ごうかく", "です");
  print_display_name(19, 5);
  locate_cursor(15, 9);
  print_text(m.ElapsedSeconds, m.SecondsWord);
  draw_circle(at(324, 208), 148, 9);
  draw_star_ring();
}

void show_end_message() {
  const MainState& m = main_state;
  set_colour(7);
  clear_screen();
  draw_box(at(124, 50), at(428, 330), 11);
  locate_cursor(14, 2);
  print_text(shared.Selection, m.NumberWord);
  print_display_name(16, 6);
  locate_cursor(13, 8);
  print_using("###", m.ElapsedSeconds, kSemi);
  print_text(m.SecondsWord);
  set_colour(13);
  locate_cursor(10, 4);
  print_text(shared.Selection == 33 ? "がんばりました" : "また がんばろう");
}

void mark_chosen_set() {
  const int s = shared.Selection;
  locate_cursor(int_mod(s - 1, 4) * 3 + 27, int_div(s - 1, 4) + 2);
  BOX0(2, 0);
  set_colour(6);
  print_text("★");
}

}  // namespace pk
