// Random-access files of fixed-length records, open under a file number of platform/files.h
// (mode 6): the fields of the record buffer, reading and writing one record at its offset, and
// growing a record file. Every failure raises PkError with the system's error number.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pk {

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
// Whether the open random-access file is still the one at its path, not moved away or deleted
// since it was opened (an erasure moves record files while pupils work).
bool still_at_its_path(int number);
// Opens the file at the open random-access file's path again under the same number (making it
// when missing), with its record length and fields: for a file moved away since it was opened.
void reopen_record_file(int number);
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

// A 16-bit integer as two bytes, high byte first (rounded as a 16-bit store: error 6 outside
// -32768..32767), and back (error 5 for a text shorter than 2 bytes).
std::string pack_int16(double value);
int16_t unpack_int16(const std::string& field);

// Grows an existing file in one write through a descriptor opened for appending: `tail` is given
// the file's size in bytes at that moment and returns what goes after it ("" writes nothing). The
// write lands past whatever the file then holds, so bytes another workstation appended after the
// size was measured are never written over. Also for a file the program has open (a record file
// it grows); error 63 when the file is missing.
void append_to_file(const std::string& name, const std::function<std::string(long size)>& tail);

}  // namespace pk
