// The learner record files and what a run leaves in them.
//
// Every result that outlives the program lives in files of fixed-length records under
// RecordFolder, one record per learner slot, all addressed by the same record number:
//   (class - 1) x 300 + (grade - 1) x 50 + learner
// with class and grade the numeric values of the settings "04組=" and "03年=". Each class owns
// six grade blocks of 50 records; learners use slots 1 to 49, slot 50 holds no learner.
//
// The unit record file RecordFolder\RFn\<code>.RF holds 10-byte records of five signed 16-bit
// integers, high byte first: LevelAndBest (TimeLevel x 1000 + BestScore), PassAndFail
// (PassCount x 1000 + FailCount), StudySeconds, MarksHigh (sets 17-32), MarksLow (sets 1-16);
// bit 15 of a mark word stands for its first set. The name file RecordFolder\name.RF holds
// 20-byte records: ExtraSeconds (16-bit) and the blank-padded 18-byte LearnerName.
//
// Files stay closed between operations and have no error handling of their own: a failing
// folder test, open, read or write raises PkError. The saves after a run catch it and keep the
// run waiting on this computer (records/waiting_runs.h); elsewhere it ends the program, but for a
// share that went away, which the learner prompt and the teacher's erasures and correction name
// and go on. Several workstations may
// share one file: each record is one write at its offset, and a file grows only by appending
// past its end (see grow_record_file), so no workstation overwrites what another wrote. One
// learner may learn at two workstations at once: a save locks the learner's record, reads it
// again and applies what this run changed to what is stored (update_unit_record), so neither
// workstation's results wipe the other's.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "records/record_paths.h"

namespace pk {

// The record buffers of an open unit record file: 2-byte texts, in the order of the record.
struct UnitRecordFields {
  std::string LevelAndBest;
  std::string PassAndFail;
  std::string StudySeconds;
  std::string MarksHigh;
  std::string MarksLow;
};

// The record buffers of an open name record file.
struct NameRecordFields {
  std::string ExtraSeconds;  // 2 bytes
  std::string LearnerName;   // 18 bytes, blank-padded
};

struct RecordState {
  // The current learner's decoded unit record (BestScore is the shared field).
  int16_t TimeLevel = 0;  // 0 to 25 in steps of 5
  int16_t PassCount = 0;  // passed runs, at most 32
  int16_t FailCount = 0;  // failed or broken-off runs, at most 765
  int16_t StudySeconds = 0;
  int16_t MarksLow = 0;
  int16_t MarksHigh = 0;
  std::string PassMarks = std::string(32, '0');  // character k "1": set k is passed
  int16_t PassedSets = 0;                        // "1" characters of PassMarks at the last decode

  // The current learner's name record.
  int16_t ExtraSeconds = 0;
  std::string LearnerName;  // 18 bytes as stored, blanks included

  // The learner of the last unit record save (for "名前有").
  int PreviousSaver = 0;
  // The teacher's auxiliary menu keeps the window's font size here while it is open; the status
  // texts of the record files show only while it is 0.
  int KeptFontSize = 0;
  // The code that opened the auxiliary menu from the class record screen; the menu sets "+" or
  // "-" here before the name list exchange.
  std::string NameListDirection;
  // TimesTablePasses of the times-table record loaded last (the diagnosis sheets print it).
  int16_t TimesTablePasses = 0;
  // The path without its drive of the unit, name or grid-time record file opened last.
  std::string RecordPathTail;
  // The class record screen has said that the record folder takes no byte-range locks; a
  // message has said that teacher.ini is too large to be read.
  bool LockNoticeGiven = false;
  bool TeacherFileTooLargeSaid = false;
  // Wrong tries at the grid record erase since the program started (records/grid_records.cpp).
  int GridEraseFailures = 0;
  // What the saves of the run just ended left for the pupil to hear (records/waiting_runs.h):
  // kNone, kWaits (one waits on this computer) or kLost (this computer could not keep it).
  enum class KeptRun { kNone, kWaits, kLost };
  KeptRun RunKept = KeptRun::kNone;

  UnitRecordFields unit_fields;
  NameRecordFields name_fields;
};

extern RecordState record_state;
void reset_record_state();

// File numbers of the two record files (both may be open at once), and of the times-table and
// grid-time files (records/record_screens.h).
constexpr int kUnitRecordFile = 1;
constexpr int kNameRecordFile = 2;
constexpr int kTimesTableFile = 2;
constexpr int kGridTimeFile = 3;
constexpr int kUnitRecordLength = 10;
constexpr int kNameRecordLength = 20;

// --- Addressing and growth ---------------------------------------------------------------------

// The record of `learner` in the current class and grade block.
long record_number(int learner);
long record_number();  // of UserNumber
// The last record of the current grade block (slot 50); independent of the learner.
long grade_block_end();
// "c:\pk" + tail with the record length after the drive's colon: "c:(10)\pk\RFn\KA11.RF".
std::string record_file_name(const std::string& dos_path, int length);

// Growth on every open of a record file: when the file open as `number` holds no more records
// than record_number(), `empty_record` is appended from its first missing record up to the end of
// the grade block. The records are appended in one write through a descriptor opened for
// appending, so each lands past whatever the file holds at that moment: two workstations growing
// one file at once may both append (the file then ends past the block, with empty records), but
// neither overwrites a record the other has written.
void grow_record_file(int number, const std::string& dos_path, const std::string& empty_record);
// The same rule for a given record and block end: nothing when the file holds more records than
// `needed`, else empty records appended up to `block_end`.
void grow_record_file_to(int number, const std::string& dos_path, const std::string& empty_record,
                         long needed, long block_end);

// Calls `attempt` until it returns true, and `between` before each repeat: the way a save, a
// correction and an erasure open their file again and repeat when the lock says so (an erasure
// moved the file away, or another workstation took the lock over). Each repeat follows such an
// event, so far fewer than kMostRepeats are ever needed; past them error 57 names `file`.
constexpr int kMostRepeats = 1000;
void repeat_until_done(const std::string& file, const std::function<bool()>& attempt,
                       const std::function<void()>& between);
// A read-modify-write of record k of the open record file `number` under the record's lock
// (with_record_locked). When an erasure has moved the file away since it was opened, the file is
// closed, opened again by `reopen` (made and grown as its opener does) and the change is made in
// the file now at its place, so no result lands in a backup or in a deleted file.
void update_record_in_place(int number, long k, const std::function<void()>& reopen,
                            const std::function<void()>& change);

// "RF open", "nRF open" at (0, 11) in text colour 1 over a black strip 12 cells wide; nothing
// while the auxiliary menu is open.
void show_record_status(const std::string& text);

// --- Unit records --------------------------------------------------------------------------------

// Shows "RF open", makes RecordFolder\RFn when missing, opens the unit's record file (file 1),
// declares unit_fields and grows the file. The file stays open for the caller.
void open_unit_record_file();
// Reads the current learner's record into unit_fields (file 1 open).
void get_unit_record();
// record_state (and the shared BestScore) from unit_fields, each value kept inside its range:
// level 0-25, best score 0-999, passes 0-32, failures 0-765, seconds 0 and up.
void decode_unit_record();
// unit_fields from record_state (the mark words from PassMarks) and the shared BestScore, each
// value kept inside its field: a best score above 999 would spill into the level.
void encode_unit_record();
// The read-modify-write of the current learner's unit record (file 1 open): under a lock on the
// record, it is read and decoded as stored now, `change` changes record_state (and BestScore),
// and the record is encoded and written back.
void update_unit_record(const std::function<void()>& change);
// "記録読取", then open, get, close and decode. For learners 1 to 49 (0 reads the slot before
// the block).
void read_unit_record();
// MarksLow and MarksHigh from PassMarks.
void encode_pass_marks();
// PassMarks (32 characters) and the number of passed sets of two mark words.
std::string decode_pass_marks(int16_t marks_low, int16_t marks_high);

// --- Name records --------------------------------------------------------------------------------

// One record of name.RF with no name and no extra seconds.
std::string empty_name_record();
// The extra seconds typed after a name ("+120"), 0 to 32767: a number beyond the field is kept
// as its largest value, digits beyond any number too, and a negative one as 0.
int16_t typed_extra_seconds(const std::string& text);
// The ExtraSeconds of the name record buffer (file 2), a negative value (a damaged record) as 0.
int16_t stored_extra_seconds();
// Shows "nRF open", opens RecordFolder\name.RF (file 2; no folder is made), declares name_fields
// and grows the file. The file stays open for the caller.
void open_name_record_file();
// The learner's LearnerName and ExtraSeconds; nothing for learner 77.
void read_name_record();
// A name as the name file and the name list may hold it: each double quote replaced by "'" (the
// list marks an entry that holds a comma with quotes and has no way to write a quote inside one:
// a name `x",10103=y` would rename learner 3 when the list is read back), and each control byte
// (below 0x20, and 0x7F) by a blank (a CR LF in a name would end its line of the list, and the
// rest would be read as another learner's entry; a byte 26 would end the list there). None of
// these bytes is ever the second byte of a character.
std::string storable_name(std::string name);
// Stores a typed "name" or "name+seconds" (a "+" from byte 5 on ends the name; see
// storable_name) as the learner's name record. Nothing for a number that is no learner's
// (77 included).
void save_name_record(const std::string& typed);

// --- After a run ---------------------------------------------------------------------------------

// None of the three writes anything, in memory or on file, unless UserNumber is a learner (1-49).
// Each applies the run's change to the record as stored at the moment of the save (see
// update_unit_record) and leaves the result in record_state; the run's seconds are added, and
// the best score is the larger of the stored one and BestScore. A save that cannot be made raises
// nothing: the run waits on this computer (records/waiting_runs.h, save_or_keep).
void record_pass();       // marks the set, one more pass, a lower level
void record_failure();    // a higher level and one more failure (none at the top level)
void save_unit_record();  // only the seconds and the best score (the challenge save)

void show_learning_finished();  // every set passed: the message and 33 stars, up to 3 s
void show_pass_message();
void show_end_message();
void draw_star_ring();   // PassedSets + 1 stars clockwise from the top
void mark_chosen_set();  // "★" on the start screen's cell of Selection

// Top-left corners of the 33 ring stars, clockwise from the top (the last is the first again).
extern const std::array<std::array<int, 2>, 33> kStarRing;

}  // namespace pk
