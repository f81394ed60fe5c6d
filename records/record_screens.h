// What a pupil's visit reaches of the records beyond the unit and name records: the class record
// screen and the learning log, the name list exchange, the grid times and their graph, the grid
// record erase, the set roulette, the name change and the times-table diagnosis.
//
// Files (all under RecordFolder, all addressed by the record number of records.h):
//   REC\<grade>N<class>.txt  the learning log, one 57-byte cp932 line per visit of the class
//                            record screen, appended in one write each
//   name.txt                 the name list: a header line, then "GCCNN=name[+seconds]" lines
//   RFn\<code>.RF3           grid times: 32-byte records, byte k-1 the GridTime of set k
//   RFn\JYOU31.RF2           times-table diagnosis: 100-byte records (reserved 0, passes,
//                            96 digits)
// Like the other record files they stay closed between operations and grow on every open; a
// grid-time or times-table save that cannot be made waits on this computer like a unit record's
// (records/waiting_runs.h), and any other file error ends the program with the platform's
// message.
#pragma once
#include <string>

namespace pk {

class Printer;
class Window;

// --- Class record screen and learning log -----------------------------------------------------

// Code 99: the class's passed sets as columns, the totals, the field at (34, 12); appends the
// log line on the way out, and opens the auxiliary menu when the field got its entry code. The
// first visit of a run that finds the record folder refusing byte-range locks says so at (0, 13)
// and in a line of the log before the visit's line; every other visit says there how many runs
// wait on this computer for a save (records/waiting_runs.h), when any do.
void show_class_record();
// The log line of a visit (57 bytes without its CR LF).
std::string learning_log_line(long runs, long minutes);
// RecordFolder\REC\<03年=>N<04組=>.txt
std::string learning_log_path();

// The teacher's auxiliary menu is called through this hook; until it is set, nothing happens.
using AuxiliaryMenu = void (*)();
void set_auxiliary_menu(AuxiliaryMenu menu);
void auxiliary_menu();

// --- Name list ---------------------------------------------------------------------------------

// The teacher's screen (800 x 600, font 16): "5" runs the direction in NameListDirection ("+"
// import, "-" export), anything else returns.
void name_list_menu();
void import_name_list();
void export_name_list();
// The key of record n of the name file ("30207" for grade 3, class 2, learner 7).
std::string name_list_key(long n);
// The number entry of the teacher's screens: at most `length` characters of "*" to ":" at
// (column, row) in 8 x 16 cells, then FieldUnitWord; TypedText holds the entry or Esc.
void teacher_number_field(int column, int row, int length);

// --- Grid times and the grid record erase ------------------------------------------------------

// RecordFolder\RFn\<CurrentCode>.RF3 open as its file (32-byte records), grown for the learner.
void open_grid_time_file();
// The learner's GridTimes 1 to 32 from the file.
void read_grid_times();
// After a passed grid run: the GridTime of Selection from GridCorrectCount and the run's seconds,
// written into the learner's record as stored now (under its lock; the other sets' times are
// taken from the file). Nothing for a number that is no learner's (77 included).
void save_grid_time();
// 40 x seconds / cells right, at most 240; 240 without a right cell; negative seconds count 60.
float grid_time(float seconds, int right_cells);
void write_grid_time_record();
// The start screen's panel: the 4 x 4 grid and one bar per set.
void draw_grid_time_graph();
// Behind the grid set prompt's erase code: two keys, the two-key password, "5"; then the
// learner's grid times, pass marks and best score are reset. TypedText holds the last key.
void erase_grid_records();

// --- Set roulette and name change --------------------------------------------------------------

// Code 44: a star steps through the open sets and stops on the one that becomes Selection.
void choose_random_set();
// Code 88: the name dialog; "name+seconds" sets the extra seconds too.
void change_learner_name();

// --- Times-table diagnosis (unit JYOU31) -------------------------------------------------------

void open_times_table_file();  // file 2, 100-byte records, grown for the learner
void load_times_table_record();
// Under the record's lock, what the run added to each digit since the load is added to the
// digits as stored now (each at most 9), and the passes are record_state's. Nothing is written
// for the challenge (RunSelection 33) or a number that is no learner's.
void save_times_table_record();
void show_diagnosis_sheet();
// The printable sheet on the window or on the printer.
void DRAW(Window& surface);
void DRAW(Printer& surface);
void print_diagnosis_sheet();
// Code 98: learner numbers typed at (30, 10) show their sheets, "+" prints; ends with "*START0"
// in TypedText.
void show_personal_record();

}  // namespace pk
