#include "platform/tables.h"

#include <algorithm>
#include <string_view>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace pk {

UnitTable::UnitTable(std::initializer_list<TableRow> rows) : rows_(rows) {
  int previous = 0;
  for (TableRow& row : rows_) {
    if (row.number == 0) row.number = previous + 1;
    if (row.number <= previous)
      raise_error(kErrIllegalCall, "table row " + std::to_string(row.number) + " out of order");
    previous = row.number;
  }
}

void UnitTable::set_read_position(int row) {
  for (size_t k = 0; k < rows_.size(); ++k) {
    if (rows_[k].number != row) continue;
    row_ = k;
    offset_ = 0;
    row_done_ = false;
    return;
  }
  raise_error(kErrIllegalCall, "no table row " + std::to_string(row));
}

void UnitTable::set_read_position() {
  row_ = 0;
  offset_ = 0;
  row_done_ = false;
}

// Commas, quotes and blanks are never the second byte of a double-byte character, so the row
// can be split byte by byte.
std::string UnitTable::read_field() {
  if (row_done_ && row_ < rows_.size()) {
    ++row_;
    offset_ = 0;
    row_done_ = false;
  }
  if (row_ >= rows_.size()) raise_error(kErrOutOfData, "read past the last table row");
  const std::string_view text = rows_[row_].text;
  size_t i = std::min(text.find_first_not_of(' ', offset_), text.size());
  std::string field;
  const bool quoted = i < text.size() && text[i] == '"';
  if (quoted) {
    const size_t close = std::min(text.find('"', i + 1), text.size());
    field = text.substr(i + 1, close - i - 1);
    i = std::min(close + 1, text.size());
  }
  const size_t comma = std::min(text.find(',', i), text.size());
  if (!quoted) field = text.substr(i, comma - i);
  if (comma < text.size())
    offset_ = comma + 1;
  else
    row_done_ = true;
  return field;
}

void UnitTable::read_into(std::string& target) { target = read_field(); }
void UnitTable::read_into(int16_t& target) { target = store_int16(to_number(read_field())); }
void UnitTable::read_into(int& target) { target = store_int32(to_number(read_field())); }
void UnitTable::read_into(float& target) { target = static_cast<float>(to_number(read_field())); }
void UnitTable::read_into(double& target) { target = to_number(read_field()); }

}  // namespace pk
