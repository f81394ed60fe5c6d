// What a run leaves in the learner's unit record, and the screens that tell the pupil how it
// ended.
#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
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

// Only learners 1 to 49 have a record; 77 (everyone) is never recorded, and any other number
// would address a slot of another learner or of the next grade block.
bool is_recorded_learner() { return shared.UserNumber >= 1 && shared.UserNumber <= 49; }

// A value as a 16-bit field can hold it.
int16_t clamp16(double v) { return store_int16(std::clamp(v, -32768.0, 32767.0)); }

void put_unit_fields(int level_and_best, int pass_and_fail, int study, int marks_high,
                     int marks_low) {
  UnitRecordFields& f = record_state.unit_fields;
  set_field(f.LevelAndBest, pack_int16(clamp16(level_and_best)));
  set_field(f.PassAndFail, pack_int16(clamp16(pass_and_fail)));
  set_field(f.StudySeconds, pack_int16(clamp16(study)));
  set_field(f.MarksHigh, pack_int16(marks_high));
  set_field(f.MarksLow, pack_int16(marks_low));
}

// "[" + the first 16 bytes of the display name + "]", centred on `middle` by the name's length.
void print_display_name(int middle, int row) {
  const std::string& name = main_state.DisplayName;
  locate_cursor(middle - text_length(name) / 2, row);
  print_text("[", left_text(name, 16), "]");
}

}  // namespace

void save_unit_record() {
  if (!is_recorded_learner()) return;
  RecordState& r = record_state;
  const MainState& m = main_state;
  encode_pass_marks();
  // A signed 16-bit total: it stops at 32767 seconds (about nine hours in one unit).
  r.StudySeconds = clamp16(r.StudySeconds + static_cast<double>(m.ElapsedSeconds));
  open_unit_record_file();
  if (r.PassCount > 32) r.PassCount = 32;
  if (r.FailCount >= 765) r.FailCount = 765;
  if (m.NameMode == "名前有" && r.PreviousSaver != 77) {
    // Slot 50 of block "class" tells who saved last; the rest of that record is zero.
    put_unit_fields(r.PreviousSaver, 0, 0, 0, 0);
    put_record(kUnitRecordFile, 50 * static_cast<long>(to_number(m.ClassNumber)));
  }
  const int best = std::min<int>(shared.BestScore, 999);  // more would spill into the level
  put_unit_fields(r.TimeLevel * 1000 + best, r.PassCount * 1000 + r.FailCount, r.StudySeconds,
                  r.MarksHigh, r.MarksLow);
  put_record(kUnitRecordFile, record_number());
  r.PreviousSaver = shared.UserNumber;
  close_file(kUnitRecordFile);
}

void record_pass() {
  if (!is_recorded_learner()) return;
  RecordState& r = record_state;
  const int set = shared.Selection;
  if (set < 1 || set > 32) {
    // PassMarks has no place for the challenge (33): a challenge reported as passed is saved as
    // a finished challenge, with its time and best score only.
    save_unit_record();
    return;
  }
  if (r.PassMarks.size() < 32) r.PassMarks.resize(32, '0');
  r.PassMarks[static_cast<size_t>(set - 1)] = '1';
  r.PassCount = static_cast<int16_t>(std::min(r.PassCount + 1, 32));
  r.TimeLevel = static_cast<int16_t>(r.TimeLevel <= 0 ? 0 : r.TimeLevel - 5);
  save_unit_record();
}

void record_failure() {
  if (!is_recorded_learner()) return;
  RecordState& r = record_state;
  if (r.TimeLevel >= 25) {
    r.TimeLevel = 25;  // a failure at the top level is not counted
  } else {
    r.TimeLevel = static_cast<int16_t>(r.TimeLevel + 5);
    r.FailCount = static_cast<int16_t>(std::min(r.FailCount + 1, 765));
  }
  save_unit_record();
}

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
