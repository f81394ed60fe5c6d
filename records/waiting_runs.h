// Runs whose save could not be made (a lock that another workstation never freed, a share gone
// away, a full disk, a record file closed to this account) wait on this computer's own disk and
// are written into their record files at the next save that succeeds, or the next start, that
// reaches their record folder. No save ends the program.
//
// They wait in c:\pk\waiting-runs.txt beside the computer's settings: a random-access file of
// 512-byte records that are lines of text (cp932, CR LF at the end of each), so that a person
// can read it; one run's save a line, in the order the runs were made:
//
//   W U 24/05/13 10:42:07 KA11     1    2    05 P 12 000030 087      ...      d:\pk
//
// column 0 "W" while the run waits (a line of blanks once it is written; its place is taken again
// once no line after it waits); 2 the kind: U the unit record, G the grid time, T the
// times-table digits; 4 when it was made; 22 the unit's code; 31 and 36 the texts of 03年= and
// 04組= (which name the learning log); 41 the learner; 44, 96 columns, what is to be added (U: P
// a pass, F a failure or C a finished challenge, the set, the seconds and the best score; G: the
// set and its grid time; T: the 96 digits the run added); 141 the record folder the run belongs
// to. Only the runs of the record folder in use are written, the others wait for a start that
// uses theirs. Two programs of this computer's account never write one run twice: the writing
// holds the whole file's lock (with_file_locked) and blanks each line right after its run is
// written, so that a program killed in the middle writes at most that one run again. The file
// goes once no line in it waits.
#pragma once
#include <functional>
#include <string>

namespace pk {

inline constexpr const char* kWaitingRunsPath = "c:\\pk\\waiting-runs.txt";

// What a run changes in the learner's unit record, as it is added to what is stored (records.h).
enum class RunOutcome : char {
  kPass = 'P',      // the set's mark, one more pass, the level a step down
  kFailure = 'F',   // the level a step up and one more failure, none at the top level
  kFinished = 'C',  // a finished challenge: only the seconds and the best score
};
struct RunChange {
  RunOutcome outcome = RunOutcome::kFinished;
  int set = 0;  // 1 to 32 for a pass
  double seconds = 0;
  int best = 0;  // the best score: the larger of it and the stored one stays
};

// The writes a waiting run is made of, shared with the saves themselves. Each works on the
// record of the current learner (UserNumber) of the current class and unit, as stored now and
// under its lock, and leaves the file closed.
void store_run_change(const RunChange& change);                     // records/run_results.cpp
void store_grid_time(int set, int grid_time);                       // records/grid_records.cpp
void add_times_table_digits(const std::string& added, int passes);  // records/times_table.cpp

struct WaitingRun {
  enum Kind : char { kUnitRun = 'U', kGridTime = 'G', kTimesTable = 'T' };
  Kind kind = kUnitRun;
  std::string made;    // "yy/mm/dd hh:mm:ss"
  std::string folder;  // the record folder
  std::string code;
  std::string grade;  // the texts of 03年= and 04組=, which name the learning log
  std::string klass;
  int learner = 0;
  RunChange change;   // kUnitRun
  int set = 0;        // kGridTime
  int grid_time = 0;  // 0 to 255
  std::string added;  // kTimesTable: 96 digits
};

// A run of the current learner, unit and class, made now.
WaitingRun waiting_run_here(WaitingRun::Kind kind);
// A save of the current run: `store` writes it while the pupil sees why it waits for another
// workstation's lock (and the hook of on_lock_wait in force goes on being called). When it fails
// (any file error), the file open as `file_number` is closed and `run` waits on this computer for
// a later save (the session's log says so); when it succeeds, the runs waiting for this record
// folder are written after it.
void save_or_keep(int file_number, const WaitingRun& run, const std::function<void()>& store);
// Writes the runs waiting for the record folder in use into their record files, each with a line
// in its class's learning log, and blanks their lines; what it changes of the program's state
// (unit, class, learner, record) is put back. A run that cannot be written yet waits on, and so
// do the runs of its file after it; a share still away, or a lock still held after a few
// seconds, leaves the rest waiting too. Never raises for a file error.
void write_waiting_runs();
// How many runs wait on this computer, whatever their record folder.
int waiting_run_count();
// After a run's saves: when one of them was kept to wait, the pupil's line at row 12
// ("きろくは あとで のこします"), or when this computer could not keep it either, the line that
// says the record is lost; then a pause that a key ends. False when nothing was said.
bool tell_of_kept_run();

}  // namespace pk
