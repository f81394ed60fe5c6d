// Files under numbers 1 to 255, as the program uses them: text files read, created, appended or
// rewritten line by line, and random-access files of fixed-length records. Names are DOS paths
// (platform/dos_path.h); every failure raises PkError with the system's error number.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/numbers.h"

namespace pk {

// Modes of open_file.
enum FileMode : int {
  kModeRead = 1,    // an existing text file
  kModeCreate = 2,  // a new text file; error 58 when it exists
  kModeAppend = 3,  // open or create; text goes after the last byte, over a trailing byte 26
  kModeRandom = 6,  // open or create; fixed-length records, shared (with_record_locked)
  kModeWrite = 11,  // create or replace; the old file stays whole until close_file
};

// Error numbers of the file layer that errors.h does not name.
constexpr int kErrBadFileMode = 54;  // a read on a file open for writing, or the reverse

// A random-access name carries its record length after the drive's colon: "c:(10)\pk\x.RF".
// Without one the records are this long.
constexpr int kDefaultRecordLength = 128;

// Errors: 52 a number outside 1-255, 55 a number already open, 5 an unknown mode or a record
// length outside 1-32767; for mode 1, 63 a missing file or folder; for mode 11, 70 a file that is
// read-only (its mode grants no write to anyone, or none to this account: it is never renamed
// over); the path errors of resolve_dos_path; the operating system's failures mapped by
// error_number_for_errno.
// A file or folder the file layer makes is opened to its group whatever the umask (files group
// read and write, folders also setgid), so that a class's workstations under different accounts
// of one group share the record folder; a rewrite keeps the old file's permissions.
void open_file(const std::string& name, int mode, int number);
// Closing a number that is not open does nothing. A mode 11 file replaces the old one here.
void close_file(int number);
void close_file();  // every open file
// Closes every file without finishing it, for a program ended by an error: a rewrite in
// progress is dropped and the old file stays whole. Never raises.
void discard_open_files();

// Writes the items back to back (a text as it stands, a number with its sign position and a
// trailing blank), then CR LF unless the line is to stay open.
enum class LineEnd { CrLf, StayOnLine };
void print_to_file(int number, const PrintArg& item, LineEnd end = LineEnd::CrLf);
void print_to_file(int number, const std::vector<PrintArg>& items, LineEnd end = LineEnd::CrLf);
void print_using_to_file(int number, const std::string& tmpl, const std::vector<PrintArg>& values,
                         LineEnd end = LineEnd::CrLf);

// Text reading. A line ends at CR LF, at LF or at a CR alone (an old editor's line end); a byte
// 26 ends the file.
// Reading past the end is error 62.
std::string line_input_file(int number);
// The next comma-separated item: leading blanks skipped; an unquoted item ends at a comma or
// the end of the line; a double-quoted item may hold commas (what follows its closing quote up to
// the next comma is dropped).
std::string input_from_file(int number);
bool end_of_file(int number);

// Fields of a random-access file's record buffer, in order from its first byte. Each variable
// mirrors its bytes of the buffer: field_record and get_record fill it, set_field writes both.
// The variables must stay alive while the file is open; change them only through set_field
// (put_record refuses a record whose variables no longer match the buffer, error 5).
struct Field {
  std::string* variable;
  int width;
};
void field_record(int number, const std::vector<Field>& fields);
// Left-justified, blank-padded, cut to the field's width (never through a double-byte
// character: its first byte becomes a blank). Error 5 for a variable no open file declares.
void set_field(std::string& field, const std::string& text);
// Record k (from 1) at byte (k - 1) x length. Error 5 for k below 1.
void get_record(int number, long k);
void put_record(int number, long k);
long record_count(int number);  // whole records, a partial last record counting as one
int record_length(int number);
// Records first to first + count - 1 in one read, back to back (count x the record length
// bytes): records past the end, and the missing tail of a record cut short, are zero bytes, as
// get_record reads them. The record buffer and its fields are left as they were. Error 5 for
// first below 1 or a negative count.
std::string read_records(int number, long first, long count);

// What the program has done with each file since the last reset, by the file's host path: opens
// (any mode), record reads (one per get_record or read_records) and record writes (put_record).
// For tests and benchmarks.
struct FileUse {
  long opens = 0;
  long reads = 0;
  long writes = 0;
};
const std::map<std::string, FileUse>& file_use();
void reset_file_use();

// Runs `body` while record k of the random-access file `number` is locked against every other
// program that locks it this way (a write lock over the record's bytes through fcntl, which
// network shares that honour locks pass on; the call waits while another holds it), for a
// read-modify-write of that record: get_record, change, put_record. Where the file system keeps
// no locks (or refuses one), body runs unlocked. The lock ends with body, however body ends.
// Inside body the program must not open or close another descriptor of the same file (growth
// included): the system drops a program's locks on a file when it closes any descriptor of it.
void with_record_locked(int number, long k, const std::function<void()>& body);

// A 16-bit integer as two bytes, high byte first (rounded as a 16-bit store: error 6 outside
// -32768..32767), and back (error 5 for a text shorter than 2 bytes).
std::string pack_int16(double value);
int16_t unpack_int16(const std::string& field);

// Appends text (a whole line with its CR LF) to a text file in one write through a descriptor
// opened for appending, creating the file when missing: lines that several workstations append
// at once each land whole after what the file holds. A trailing end-of-file byte 26 is written
// over, as in mode 3. Not for a file the program has open (error 55).
void append_to_text_file(const std::string& name, const std::string& text);

// Grows an existing file in one write through a descriptor opened for appending: `tail` is given
// the file's size in bytes at that moment and returns what goes after it ("" writes nothing). The
// write lands past whatever the file then holds, so bytes another workstation appended after the
// size was measured are never written over. Also for a file the program has open (a record file
// it grows); error 63 when the file is missing.
void append_to_file(const std::string& name, const std::function<std::string(long size)>& tail);

bool file_exists(const std::string& name);   // never true for a folder
int folder_exists(const std::string& name);  // -1 yes, 0 no
// Error 64 when the folder exists, 58 when a file has its name, 63 when its parent is missing.
void make_folder(const std::string& name);
// Makes the folder when it is missing. Another workstation making the same shared folder at
// the same moment is no error.
void ensure_folder(const std::string& name);
// Replaces the destination, through a temporary file renamed over it. Error 63 for a missing
// source; 55 when the program has the source or the destination open; 70 for a read-only
// destination.
void copy_file(const std::string& source, const std::string& destination);
// Error 63 for a missing file (or a folder); 55 for a file the program has open.
void kill_file(const std::string& name);

}  // namespace pk
