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
// Calls `each` with what the open random-access file `number` stores, from its start, in pieces
// of at most 64 KB and the byte offset of each, until it returns false. Stretches the file system
// keeps as holes (never written; they read as zero bytes) are passed over unread, so a sparse file
// of any length is scanned in the time of what it stores.
void scan_stored_bytes(int number,
                       const std::function<bool(long long offset, const std::string& bytes)>& each);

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
// program that locks it this way, for a read-modify-write of that record: get_record, change,
// put_record. The call waits while another holds the lock. The lock ends with body, however body
// ends.
// The lock is a write lock over the record's bytes through fcntl, which network shares that
// honour locks pass on. Where the file system refuses such locks (a share without a lock
// service) or where the mount keeps them on this computer (cifs nobrl, nfs nolock), it is a lock
// file beside the record file
// ("<name>.pk-lock", made with O_CREAT | O_EXCL; one for the whole file), taken over when the
// same lock file has stood 10 s (a workstation killed while it held it).
// Returns false, without running body, when the file is no longer the one at its path once the
// lock is held (an erasure moved or deleted it since it was opened): the caller opens it again and
// repeats, so no change lands in a file that has gone.
// Inside body the program must not open or close another descriptor of the same file (growth
// included): the system drops a program's byte-range locks on a file when it closes any
// descriptor of it.
bool with_record_locked(int number, long k, const std::function<void()>& body);
// The same over the whole file (every record, and what is appended), wherever the file now lies:
// for moving a record file away while no save is halfway through it.
void with_file_locked(int number, const std::function<void()>& body);
// How the open random-access file's records are locked, found out now for a byte-range lock (a
// lock tried on a byte no record reaches).
enum class RecordLocks { kByteRange, kLockFile };
RecordLocks record_locks(int number);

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
// A file given another name on its drive in one step (a rename: the descriptors open on it, and
// what other programs write through theirs, go with it). kKeepDestination: error 58 when the
// destination exists. move_file: error 63 for a missing source, 55 for a file the program has
// open; move_open_file and kill_open_file rename or delete the file open as `number`, which stays
// open until close_file.
enum class MoveMode { kKeepDestination, kReplaceDestination };
void move_file(const std::string& source, const std::string& destination, MoveMode mode);
void move_open_file(int number, const std::string& destination, MoveMode mode);
void kill_open_file(int number);
// Removes from a folder the temporary files of this program's rewrites and copies
// (".<name>.<process>.<count>.pk-tmp", left by a program killed halfway) whose last change is
// more than `older_than_seconds` ago; a folder that is missing or out of reach is no error. Gives
// how many went.
int remove_stale_temporary_files(const std::string& folder, int older_than_seconds);

}  // namespace pk
