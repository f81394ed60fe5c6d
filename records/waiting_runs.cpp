// Runs that wait on this computer for their record folder (records/waiting_runs.h), and what the
// pupil sees while a save waits and when it could not be made.
#include "records/waiting_runs.h"

#include <algorithm>
#include <set>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kWaitingFile = 8;
constexpr int kLineLength = 512;  // a line of the file, CR LF included
constexpr size_t kCodeWidth = 8;
constexpr size_t kClassWidth = 4;  // of the grade and the class
constexpr size_t kPayloadWidth = 96;
constexpr size_t kFolderWidth = 369;  // what the line leaves after the fields before it

// The pupil's line shows once a wait for a lock has lasted this long; the writing of waiting runs
// gives a lock up after this long and leaves the rest for a later save.
constexpr long kWaitLineAfterMs = 1000;
constexpr long kWaitingRunLongestWaitMs = 3000;

std::string waiting_line;  // the record buffer of the open file

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text.substr(0, width)
                              : text + spaces(static_cast<int>(width - text.size()));
}

std::string zero_padded(long value, int width) {
  std::string digits = std::to_string(std::max(0L, value));
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                     '0') +
         digits;
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int number_in(const std::string& line, size_t at, size_t width) {
  return static_cast<int>(round_whole(to_number(line.substr(at, width))));
}

bool is_outcome(char c) { return c == 'P' || c == 'F' || c == 'C'; }

std::string payload_of(const WaitingRun& run) {
  switch (run.kind) {
    case WaitingRun::kUnitRun: {
      const RunChange& c = run.change;
      return std::string(1, static_cast<char>(c.outcome)) + " " + zero_padded(c.set, 2) + " " +
             zero_padded(std::min(round_whole(c.seconds), 999999L), 6) + " " +
             zero_padded(std::clamp(c.best, 0, 999), 3);
    }
    case WaitingRun::kGridTime:
      return zero_padded(run.set, 2) + " " + zero_padded(std::clamp(run.grid_time, 0, 255), 3);
    case WaitingRun::kTimesTable:
      return run.added;
  }
  return {};
}

// Whether the run's texts fit their columns (nothing is ever cut: a cut folder or code would
// send the run to another file).
bool fits_a_line(const WaitingRun& run) {
  return run.code.size() <= kCodeWidth && run.grade.size() <= kClassWidth &&
         run.klass.size() <= kClassWidth && run.folder.size() <= kFolderWidth && run.learner >= 1 &&
         run.learner <= 49 && payload_of(run).size() <= kPayloadWidth;
}

// "W U 24/05/13 10:42:07 KA11     1    2    5  P 12 000030 087 ... d:\pk" and CR LF.
std::string line_of(const WaitingRun& run) {
  return std::string("W ") + static_cast<char>(run.kind) + " " + padded(run.made, 17) + " " +
         padded(run.code, kCodeWidth) + " " + padded(run.grade, kClassWidth) + " " +
         padded(run.klass, kClassWidth) + " " + zero_padded(run.learner, 2) + " " +
         padded(payload_of(run), kPayloadWidth) + " " + padded(run.folder, kFolderWidth) + "\r\n";
}

std::string blank_line() { return spaces(kLineLength - 2) + "\r\n"; }

bool waits(const std::string& line) { return !line.empty() && line[0] == 'W'; }

// A waiting line read back; false for one that is not (blank, or damaged by hand).
bool read_line(const std::string& line, WaitingRun& run) {
  if (line.size() != static_cast<size_t>(kLineLength) || !waits(line)) return false;
  run.kind = static_cast<WaitingRun::Kind>(line[2]);
  run.made = line.substr(4, 17);
  run.code = without_trailing_blanks(line.substr(22, kCodeWidth));
  run.grade = without_trailing_blanks(line.substr(31, kClassWidth));
  run.klass = without_trailing_blanks(line.substr(36, kClassWidth));
  run.learner = number_in(line, 41, 2);
  const std::string payload = line.substr(44, kPayloadWidth);
  run.folder = without_trailing_blanks(line.substr(141, kFolderWidth));
  if (run.code.empty() || run.learner < 1 || run.learner > 49 || run.folder.empty()) return false;
  switch (run.kind) {
    case WaitingRun::kUnitRun:
      if (!is_outcome(payload[0])) return false;
      run.change.outcome = static_cast<RunOutcome>(payload[0]);
      run.change.set = number_in(payload, 2, 2);
      run.change.seconds = number_in(payload, 5, 6);
      run.change.best = number_in(payload, 12, 3);
      return run.change.outcome != RunOutcome::kPass ||
             (run.change.set >= 1 && run.change.set <= 32);
    case WaitingRun::kGridTime:
      run.set = number_in(payload, 0, 2);
      run.grid_time = number_in(payload, 3, 3);
      return run.set >= 1 && run.set <= 32;
    case WaitingRun::kTimesTable:
      run.added = payload;
      return std::all_of(payload.begin(), payload.end(),
                         [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

// The record file a run is written into, by its name under RFn.
std::string file_of(const WaitingRun& run) {
  switch (run.kind) {
    case WaitingRun::kGridTime:
      return run.code + kGridTimeExtension;
    case WaitingRun::kTimesTable:
      return run.code + kTimesTableExtension;
    case WaitingRun::kUnitRun:
      break;
  }
  return run.code + kUnitRecordExtension;
}

// "KA11 1年2組 5番 合格(12) 30秒", as the session's log and the learning log give a run.
std::string run_text(const WaitingRun& run) {
  std::string what;
  switch (run.kind) {
    case WaitingRun::kUnitRun: {
      const RunChange& c = run.change;
      what = c.outcome == RunOutcome::kPass      ? "合格"
             : c.outcome == RunOutcome::kFailure ? "不合格"
                                                 : "終了";
      if (c.outcome == RunOutcome::kPass) what += "(" + std::to_string(c.set) + ")";
      what += " " + std::to_string(round_whole(c.seconds)) + "秒";
      if (c.outcome == RunOutcome::kFinished) what += " 得点" + std::to_string(c.best);
      break;
    }
    case WaitingRun::kGridTime:
      what = "マス計算の時間(" + std::to_string(run.set) + ") " + std::to_string(run.grid_time);
      break;
    case WaitingRun::kTimesTable: {
      int added = 0;
      for (const char c : run.added) added += c >= '0' && c <= '9' ? c - '0' : 0;
      what = "九九しんだん +" + std::to_string(added);
      break;
    }
  }
  return run.code + " " + run.grade + "年" + run.klass + "組 " + std::to_string(run.learner) +
         "番 " + what;
}

std::string now_text() { return date_text() + " " + time_text(); }

void close_quietly(int number) {
  try {
    close_file(number);
  } catch (const PkError&) {
    // Closing after a failure: the failure is what counts.
  }
}

// A line for the class's learning log (the class and record folder in use); the session's log
// keeps it where the learning log cannot be written.
void add_to_learning_log(const std::string& line) {
  try {
    ensure_folder(learning_log_folder());
    append_to_text_file(learning_log_path(), line + "\r\n");
  } catch (const PkError&) {
    note_to_log(line);
  }
}

void open_waiting_file() {
  ensure_folder("c:\\pk");
  open_file(record_file_name(kWaitingRunsPath, kLineLength), kModeRandom, kWaitingFile);
  field_record(kWaitingFile, {{&waiting_line, kLineLength}});
}

// The file's lines, each kLineLength bytes (zeros where the file ends early).
std::string all_lines() {
  const long count = record_count(kWaitingFile);
  return count > 0 ? read_records(kWaitingFile, 1, count) : std::string();
}

std::string line_at(const std::string& lines, long k) {
  return lines.substr(static_cast<size_t>(k - 1) * kLineLength, kLineLength);
}

// `body` with the file open and locked whole against the other programs of this computer; the
// file is closed however body ends.
void with_waiting_file(const std::function<void()>& body) {
  for (int tries = 1;; ++tries) {
    open_waiting_file();
    bool done = false;
    try {
      done = with_file_locked(kWaitingFile, body);
    } catch (...) {
      close_quietly(kWaitingFile);
      throw;
    }
    close_file(kWaitingFile);
    // Not done: the file went from its place meanwhile (another program wrote its last run and
    // removed it); the one there now is taken.
    if (done) return;
    if (tries == 10) raise_error(kErrDeviceIO, "the waiting runs keep being moved away");
  }
}

// The run as the file's last line but those that no longer wait, so that the lines stay in the
// order of their runs; false when this computer cannot keep it either.
bool keep(const WaitingRun& run) {
  if (!fits_a_line(run)) return false;
  try {
    with_waiting_file([&] {
      const std::string lines = all_lines();
      long last = 0;
      for (long k = 1; static_cast<size_t>(k) * kLineLength <= lines.size(); ++k)
        if (waits(line_at(lines, k))) last = k;
      set_field(waiting_line, line_of(run));
      put_record(kWaitingFile, last + 1);
    });
  } catch (const PkError& e) {
    note_to_log(now_text() + " " + kWaitingRunsPath + " に 残せません(" +
                std::to_string(e.number()) + ") " + utf8_to_cp932(e.detail()));
    return false;
  }
  return true;
}

// Tells the save code's globals whose record the run is; StateKept puts them back.
void take_up(const WaitingRun& run) {
  main_state.CurrentCode = run.code;
  main_state.ClassGrade = run.grade;
  main_state.ClassNumber = run.klass;
  shared.UserNumber = static_cast<int16_t>(run.learner);
}

void write_run(const WaitingRun& run) {
  take_up(run);
  switch (run.kind) {
    case WaitingRun::kUnitRun:
      store_run_change(run.change);
      break;
    case WaitingRun::kGridTime:
      store_grid_time(run.set, run.grid_time);
      break;
    case WaitingRun::kTimesTable:
      // The passes of the learner's unit record as stored now, this run's among them.
      open_unit_record_file();
      get_unit_record();
      close_file(kUnitRecordFile);
      decode_unit_record();
      add_times_table_digits(run.added, record_state.PassCount);
      break;
  }
}

// The program's state as it was, put back when this ends: a run written from the file changes the
// unit, class and learner that the save code reads, and the record in memory.
class StateKept {
 public:
  StateKept() : shared_(shared), main_(main_state), record_(record_state) {}
  ~StateKept() {
    shared = shared_;
    main_state = main_;
    record_state = record_;
  }
  StateKept(const StateKept&) = delete;
  StateKept& operator=(const StateKept&) = delete;

 private:
  SharedState shared_;
  MainState main_;
  RecordState record_;
};

bool record_folder_reached() {
  if (share_is_away(shared.RecordFolder)) return false;
  try {
    return folder_exists(shared.RecordFolder) != 0;
  } catch (const PkError&) {
    return false;
  }
}

// Thrown through the lock's wait by the hook: the lock is given up for now.
struct GivenUp {};

// The files a run's writing opens (unit, times-table and grid-time records), closed after it
// failed or was given up.
void close_record_files() {
  for (const int number : {kUnitRecordFile, kTimesTableFile, kGridTimeFile}) close_quietly(number);
}

// The waiting runs of the record folder in use written, the file locked.
void write_each() {
  const std::string folder = shared.RecordFolder;
  const std::string lines = all_lines();
  std::set<std::string> held_back;  // files with a run that could not be written
  bool any_waits = false;
  for (long k = 1; static_cast<size_t>(k) * kLineLength <= lines.size(); ++k) {
    const std::string line = line_at(lines, k);
    WaitingRun run;
    if (!read_line(line, run) || run.folder != folder || held_back.count(file_of(run)) != 0) {
      any_waits = any_waits || waits(line);
      continue;
    }
    try {
      write_run(run);
    } catch (const PkError& e) {
      close_record_files();
      note_to_log(now_text() + " 保存待ちのまま(" + std::to_string(e.number()) + ") " +
                  run_text(run));
      // A share still away: every run waits on. Otherwise only this file's runs, in their order.
      if (!record_folder_reached()) return;
      held_back.insert(file_of(run));
      any_waits = true;
      continue;
    } catch (...) {
      close_record_files();  // a lock given up, or the window closed
      throw;
    }
    set_field(waiting_line, blank_line());
    put_record(kWaitingFile, k);
    const std::string written = date_text() + " " + left_text(time_text(), 5) +
                                " 保存待ちから保存 " + run_text(run) + " (" + run.made + ")";
    add_to_learning_log(written);
    note_to_log(written);
  }
  // Nothing waits: the file goes, so that a save finds nothing to open.
  if (!any_waits) kill_open_file(kWaitingFile);
}

// Row 12 blanked and `text` centred on it in yellow; the colours and the print position are put
// back, so that whatever the screen prints next lands where it would have.
void print_record_line(const std::string& text, int row = 12) {
  Window& w = window();
  const int text_colour = w.text_colour;
  const int background = w.background_colour;
  const double x = w.pen_x;
  const double y = w.pen_y;
  set_colour(6, 0);
  locate_cursor(0, row);
  BOX0(40, 0);
  if (!text.empty()) {
    locate_cursor((40 - text_length(text)) / 2, row);
    print_text(text, kSemi);
  }
  set_colour(text_colour, background);
  w.pen_x = x;
  w.pen_y = y;
}

// Set while the waiting runs are written: the saves they are made of write no others.
bool writing_waiting_runs = false;

// While a save waits for another workstation's lock: the pupil's line at row 12 once the wait
// has lasted a second (not on the teacher's screens), the hook in force called as before, and,
// for the writing of waiting runs, the wait given up after a few seconds. When it ends, however
// the save ends, the hook is put back and the line taken away.
class WaitLine {
 public:
  explicit WaitLine(long give_up_after_ms = 0)
      : kept_(lock_wait_hook()), give_up_after_ms_(give_up_after_ms) {
    on_lock_wait([this](long waited_ms) { heard(waited_ms); });
  }
  ~WaitLine() {
    on_lock_wait(kept_);
    if (shown_) {
      try {
        print_record_line({});
      } catch (...) {
        // Only the line would stay.
      }
    }
  }
  WaitLine(const WaitLine&) = delete;
  WaitLine& operator=(const WaitLine&) = delete;

 private:
  void heard(long waited_ms) {
    if (!shown_ && waited_ms >= kWaitLineAfterMs && record_state.KeptFontSize == 0) {
      print_record_line("ほかの パソコンを まっています");
      shown_ = true;
    }
    if (kept_) kept_(waited_ms);
    if (give_up_after_ms_ > 0 && waited_ms >= give_up_after_ms_) throw GivenUp{};
  }

  LockWaitHook kept_;
  long give_up_after_ms_;
  bool shown_ = false;
};

}  // namespace

WaitingRun waiting_run_here(WaitingRun::Kind kind) {
  WaitingRun run;
  run.kind = kind;
  run.made = now_text();
  run.folder = shared.RecordFolder;
  run.code = main_state.CurrentCode;
  run.grade = main_state.ClassGrade;
  run.klass = main_state.ClassNumber;
  run.learner = shared.UserNumber;
  return run;
}

void save_or_keep(int file_number, const WaitingRun& run, const std::function<void()>& store) {
  try {
    const WaitLine line;
    store();
  } catch (const PkError& e) {
    close_quietly(file_number);
    const std::string unsaved =
        now_text() + " 保存できません(" + std::to_string(e.number()) + ") " + run_text(run);
    // Why, for whoever looks after the share: the file and what to do with it (a stale lock file
    // this account may not remove is to be removed by hand).
    std::string why = " (" + utf8_to_cp932(e.detail()) + ")";
    for (const std::string& line : e.advice()) why += " " + line;
    RecordState::KeptRun& told = record_state.RunKept;
    if (keep(run)) {
      note_to_log(unsaved + " → " + kWaitingRunsPath + " で保存待ち" + why);
      if (told == RecordState::KeptRun::kNone) told = RecordState::KeptRun::kWaits;
    } else {
      // Kept nowhere but in the logs, so that the teacher can enter it by hand.
      note_to_log(unsaved + why);
      add_to_learning_log(unsaved);
      told = RecordState::KeptRun::kLost;
    }
    return;
  }
  write_waiting_runs();
}

void write_waiting_runs() {
  if (writing_waiting_runs) return;
  try {
    if (!file_exists(kWaitingRunsPath)) return;
  } catch (const PkError&) {
    return;
  }
  struct Writing {
    Writing() { writing_waiting_runs = true; }
    ~Writing() { writing_waiting_runs = false; }
  } const writing;
  const StateKept kept;
  try {
    const WaitLine line(kWaitingRunLongestWaitMs);
    with_waiting_file(write_each);
  } catch (const PkError& e) {
    note_to_log(now_text() + " 保存待ちを 書けません(" + std::to_string(e.number()) + ") " +
                utf8_to_cp932(e.detail()));
  } catch (const GivenUp&) {
    // A lock still held: the rest waits for a later save.
  }
}

int waiting_run_count() {
  int count = 0;
  try {
    if (!file_exists(kWaitingRunsPath)) return 0;
    open_waiting_file();
    const std::string lines = all_lines();
    close_file(kWaitingFile);
    for (long k = 1; static_cast<size_t>(k) * kLineLength <= lines.size(); ++k)
      count += waits(line_at(lines, k));
  } catch (const PkError&) {
    close_quietly(kWaitingFile);
  }
  return count;
}

bool tell_of_kept_run() {
  RecordState& r = record_state;
  const RecordState::KeptRun kept = r.RunKept;
  r.RunKept = RecordState::KeptRun::kNone;
  if (kept == RecordState::KeptRun::kNone || r.KeptFontSize != 0) return false;
  if (kept == RecordState::KeptRun::kWaits) {
    print_record_line("きろくは あとで のこします");
  } else {
    print_record_line("きろくを のこせませんでした");
    print_record_line("せんせいに しらせてください", 13);
  }
  TIMER0(20);
  return true;
}

}  // namespace pk
