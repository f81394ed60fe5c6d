// Records read in one read: the screens that walk a class or a whole record file (the teacher's
// tables and totals) read each file once instead of once per learner, which matters when a
// school's records lie on a network share. What the block does not hold reads as zero bytes,
// as a record past the end of a file does.
#pragma once
#include <cstdint>
#include <string>

namespace pk {

struct RecordBlock {
  long first = 1;  // record number of the first record held
  int length = 0;  // bytes per record
  std::string bytes;
  // Record k of the file (its record number): `length` bytes, zeros where the block holds none.
  std::string record(long k) const;
  // Records held: up to the last one the file had, a partial last record counting as one.
  long count() const;
};

// A block of `length`-byte records with nothing in it (the screens' stand-in for a file they do
// not open).
RecordBlock empty_record_block(int length);
// Records 1 to 50 of the current class's grade block of the open record file `number`.
RecordBlock read_class_block(int number);
// The blocks of every school grade of classes 1 to 20 (records 1 to 6000) of the open file
// `number`, as far as it holds them: all that the grade and school summaries add, however long
// the file (a file of several gigabytes is no reason to run out of memory).
constexpr long kEveryClassRecords = 20L * 300;
RecordBlock read_every_class_block(int number);

// The values of a 10-byte unit record (zeros where it is short) as the teacher's screens show
// and add them: a damaged record's counts are held to their fields' ranges, so that one bad
// record never misaligns a column or a total.
struct StoredUnitRecord {
  explicit StoredUnitRecord(const std::string& record);
  int16_t LevelAndBest = 0;
  int16_t PassAndFail = 0;
  int16_t StudySeconds = 0;
  int16_t MarksHigh = 0;
  int16_t MarksLow = 0;
  int passes() const;         // PassAndFail \ 1000, 0 to 32
  int failures() const;       // PassAndFail MOD 1000, 0 to 999
  int seconds() const;        // 0 to 32767
  int best() const;           // LevelAndBest MOD 1000, 0 to 999
  std::string marks() const;  // 32 characters "0" or "1", set 1 first
};

}  // namespace pk
