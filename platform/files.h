// Files under numbers 1 to 255, as the program uses them: text files read, created, appended or
// rewritten line by line, and random-access files of fixed-length records. Names are DOS paths
// (platform/dos_path.h); every failure raises PkError with the system's error number.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_moves.h"
#include "platform/numbers.h"
#include "platform/record_io.h"
#include "platform/record_locks.h"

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

// Text reading, as the program goes on (a file is never held whole in memory). A line ends at
// CR LF, at LF or at a CR alone (an old editor's line end); a byte 26 ends the file. A line keeps
// its first 65536 bytes; the rest of a longer one is passed over.
// Reading past the end is error 62.
std::string line_input_file(int number);
// The next comma-separated item: leading blanks skipped; an unquoted item ends at a comma or
// the end of the line; a double-quoted item may hold commas (what follows its closing quote up to
// the next comma is dropped).
std::string input_from_file(int number);
bool end_of_file(int number);
// The lines a text file's reading has gone into so far (a last line without its line end
// included), and whether a byte 26 ended the text before the file's last byte.
long lines_read(int number);
bool ended_before_its_end(int number);
// The length in bytes of an open file, as it is now.
long long file_length(int number);
// No editor makes a settings file this large: a larger one is refused, not read.
constexpr long long kLongestSettingsFile = 1 << 20;

// Appends text (a whole line with its CR LF) to a text file in one write through a descriptor
// opened for appending, creating the file when missing: lines that several workstations append
// at once each land whole after what the file holds. A trailing end-of-file byte 26 is written
// over, as in mode 3. Not for a file the program has open (error 55).
void append_to_text_file(const std::string& name, const std::string& text);

}  // namespace pk
