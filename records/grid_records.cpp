// The grid units' times (RecordFolder\RFn\<code>.RF3), their graph on the start screen, and the
// grid record erase, which keeps a copy of both record files before it writes its zeros.
#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_backups.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher_settings.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kGridTimeLength = 32;
constexpr float kMostGridTime = 240;  // 600 seconds for 100 cells, the graph's full height

// The record buffer: one 32-byte field, byte k - 1 for set k.
std::string grid_time_field;

std::string grid_time_path() {
  return unit_records_path(main_state.CurrentCode, kGridTimeExtension);
}

// The next key, waited for; nothing is echoed.
std::string next_key() {
  std::string key;
  while (key.empty()) key = read_key();
  shared.TypedText = key;
  return key;
}

// The two keys of `code` read, `right` left true only while each was its key; false when "0"
// gave up.
bool read_code_keys(const std::string& code, bool& right) {
  for (size_t i = 0; i < 2; ++i) {
    const std::string key = next_key();
    if (key == "0") return false;
    right = right && key == code.substr(i, 1);
  }
  return true;
}

// The learner's unit record written back with no set passed and best score 0; level, counts
// and study seconds as they are stored.
void write_erased_unit_record() {
  RecordState& r = record_state;
  open_unit_record_file();
  update_unit_record([&r] {
    r.PassMarks = std::string(32, '0');
    r.PassedSets = 0;
    shared.BestScore = 0;
  });
  close_file(kUnitRecordFile);
}

// The record bytes of the loaded times: each taken to the nearest whole number, 0 to 255.
std::string grid_time_bytes() {
  std::string bytes(kGridTimeLength, '\0');
  for (int k = 1; k <= 32; ++k) {
    const long v = std::clamp<long>(round_whole(main_state.GridTimes[k]), 0, 255);
    bytes[k - 1] = static_cast<char>(v);
  }
  return bytes;
}

// The unit's grid times and unit records copied, whole and as they are, into a dated folder of
// this erase's own: a teacher puts the learner's two records (or the files) back by hand. The
// newest backups of the teacher's erasures in RFnBack stay as they are.
void back_up_grid_records() {
  const std::string& code = main_state.CurrentCode;
  copy_into_dated_backup(
      {unit_records_path(code, kGridTimeExtension), unit_records_path(code, kUnitRecordExtension)});
}

}  // namespace

void open_grid_time_file() {
  show_record_status("RF3 open");
  const std::string path = grid_time_path();
  record_state.RecordPathTail = path.substr(std::min<size_t>(2, path.size()));
  open_file(record_file_name(path, kGridTimeLength), kModeRandom, kGridTimeFile);
  field_record(kGridTimeFile, {{&grid_time_field, kGridTimeLength}});
  grow_record_file(kGridTimeFile, path, std::string(kGridTimeLength, '\0'));
}

void read_grid_times() {
  if (!is_recorded_learner()) return;
  open_grid_time_file();
  get_record(kGridTimeFile, record_number());
  close_file(kGridTimeFile);
  for (int k = 1; k <= 32; ++k)
    main_state.GridTimes[k] = static_cast<unsigned char>(grid_time_field[k - 1]);
}

float grid_time(float seconds, int right_cells) {
  if (right_cells <= 0) return kMostGridTime;
  if (seconds < 0) seconds = 60;  // the run went past midnight
  return std::min(40 * seconds / static_cast<float>(right_cells), kMostGridTime);
}

void store_grid_time(int set, int grid_time) {
  auto& times = main_state.GridTimes;
  times[set] = static_cast<float>(grid_time);
  open_grid_time_file();
  const long k = record_number();
  // Only this set's byte changes: the other sets keep what is stored now, which another
  // workstation of the same learner may have written since the learner was entered.
  update_record_in_place(kGridTimeFile, k, open_grid_time_file, [&] {
    get_record(kGridTimeFile, k);
    for (int j = 1; j <= 32; ++j) {
      if (j != set) times[j] = static_cast<unsigned char>(grid_time_field[j - 1]);
    }
    set_field(grid_time_field, grid_time_bytes());
    put_record(kGridTimeFile, k);
  });
  close_file(kGridTimeFile);
}

void save_grid_time() {
  if (!is_recorded_learner()) return;
  const int set = shared.Selection;
  if (set < 1 || set > 32 || main_state.RunSelection == 33) return;
  const float seconds = static_cast<float>(timer_seconds()) - shared.RunStart;
  // Stored as the record stores it: the nearest whole number, halves away from zero.
  const int value = static_cast<int>(
      std::clamp<long>(round_whole(grid_time(seconds, shared.GridCorrectCount)), 0, 255));
  main_state.GridTimes[set] = static_cast<float>(value);
  WaitingRun run = waiting_run_here(WaitingRun::kGridTime);
  run.set = set;
  run.grid_time = value;
  save_or_keep(kGridTimeFile, run, [&] { store_grid_time(set, value); });
}

void write_grid_time_record() {
  open_grid_time_file();
  set_field(grid_time_field, grid_time_bytes());
  put_record(kGridTimeFile, record_number());
  close_file(kGridTimeFile);
}

void draw_grid_time_graph() {
  fill_box(at(26, 66), at(410, 358), 0);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      draw_box(at(26 + 96 * c, 80 + 60 * r), at(122 + 96 * c, 140 + 60 * r), 1);
  }
  for (int k = 1; k <= 32; ++k)
    fill_box(at(18 + 12 * k, 320), at(23 + 12 * k, 320 - main_state.GridTimes[k]), 11);
}

void erase_grid_records() {
  const TeacherSettings codes = teacher_settings();
  if (!codes.Known) return;  // the codes kept from this account open nothing
  fill_box(at(0, 0), at(639, 479), 1);
  // The two erase keys and the two of the code are judged together once all four are in, and the
  // prompt comes after any two keys, so no key tells whether it was right. "0", which no code
  // holds, gives up at once and costs nothing.
  bool right = true;
  if (!read_code_keys(codes.GridEraseKeys, right)) return;
  set_colour(5);
  locate_cursor(9, 1);
  print_text("「 記録消去 」");
  locate_cursor(7, 3);
  print_text("パスワードは？");
  locate_cursor(9, 7);
  print_text("(中止：０)");
  if (!read_code_keys(codes.GridEraseCode, right)) return;
  // A wrong try costs what one at the auxiliary menu's guard costs, and as many close the erase
  // for the run; closed, it refuses the right keys the same way. It counts its tries apart from
  // the guard: any pupil reaches it from a set prompt with one key, and stumbling in must not
  // close the teacher's menu for the rest of the day.
  int& failures = record_state.GridEraseFailures;
  if (!right || failures >= kWrongCodeTries) {
    if (failures < kWrongCodeTries) ++failures;
    wait_ticks(kWrongCodePause);
    return;
  }
  locate_cursor(7, 3);
  BOX0(20, 0);
  print_text("記録を消します");
  locate_cursor(9, 7);
  BOX0(20, 0);
  print_text("(実行：５，中止：０)");
  if (next_key() != "5") return;

  RecordState& r = record_state;
  for (int k = 1; k <= 32; ++k) main_state.GridTimes[k] = 0;
  r.PassMarks = std::string(32, '0');
  r.PassedSets = 0;
  main_state.PassedSetCount = 0;
  shared.BestScore = 0;
  // Everyone (77) keeps no records: only what is in memory is reset.
  if (!is_recorded_learner()) return;
  back_up_grid_records();
  write_grid_time_record();
  write_erased_unit_record();
}

}  // namespace pk
