#include "records/record_blocks.h"

#include <algorithm>

#include "platform/files.h"
#include "records/records.h"

namespace pk {

std::string RecordBlock::record(long k) const {
  const long at = (k - first) * length;
  if (length <= 0 || k < first || at >= static_cast<long>(bytes.size()))
    return std::string(static_cast<size_t>(std::max(length, 0)), '\0');
  return bytes.substr(static_cast<size_t>(at), static_cast<size_t>(length));
}

long RecordBlock::count() const {
  return length <= 0 ? 0 : static_cast<long>(bytes.size()) / length;
}

RecordBlock empty_record_block(int length) { return RecordBlock{1, length, {}}; }

RecordBlock read_class_block(int number) {
  const long first = record_number(1);
  // A block the file does not reach (a class number below 1 in the settings) holds nothing.
  if (first < 1) return empty_record_block(record_length(number));
  return RecordBlock{first, record_length(number), read_records(number, first, 50)};
}

RecordBlock read_every_class_block(int number) {
  const long count = std::min(record_count(number), kEveryClassRecords);
  return RecordBlock{1, record_length(number), read_records(number, 1, count)};
}

namespace {

int16_t field_at(const std::string& record, size_t at) {
  if (record.size() < at + 2) return 0;
  return unpack_int16(record.substr(at, 2));
}

}  // namespace

StoredUnitRecord::StoredUnitRecord(const std::string& record)
    : LevelAndBest(field_at(record, 0)),
      PassAndFail(field_at(record, 2)),
      StudySeconds(field_at(record, 4)),
      MarksHigh(field_at(record, 6)),
      MarksLow(field_at(record, 8)) {}

int StoredUnitRecord::passes() const { return std::clamp(PassAndFail / 1000, 0, 32); }
int StoredUnitRecord::failures() const { return std::clamp(PassAndFail % 1000, 0, 999); }
int StoredUnitRecord::seconds() const { return std::max<int>(StudySeconds, 0); }
int StoredUnitRecord::best() const { return std::clamp(LevelAndBest % 1000, 0, 999); }
std::string StoredUnitRecord::marks() const { return decode_pass_marks(MarksLow, MarksHigh); }

}  // namespace pk
