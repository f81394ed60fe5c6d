// A unit's fixed tables: numbered rows of comma-separated fields (cp932 text), read in order
// from a read position.
//
//   UnitTable kQuestions{
//       {100, "5,あか,赤,\"1,2\""},  // row 100
//       "6,あお,青",                 // row 101
//       {200, "**"},
//   };
//   kQuestions.set_read_position(200);
//   std::string word;
//   int16_t count;
//   kQuestions.read_fields(count, word);
//
// A row without a number is numbered one above the row before it (the first row is 1 unless it
// says otherwise), and numbers must rise. Every read takes the next field; after a row's last
// field it goes on with the next row, so one table may span several blocks and one block several
// rows. A field loses its leading blanks and keeps its trailing ones; in double quotes it may
// hold commas (what follows the closing quote up to the comma is dropped). A numeric target reads
// its field as to_number does; an int16_t or int target then rounds as stored values do (halves
// to even, error 6 when it does not fit). Reading past the last row is error 4.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pk {

struct TableRow {
  TableRow(const char* text) : text(text) {}
  TableRow(int number, const char* text) : number(number), text(text) {}
  int number = 0;  // 0: one above the row before
  std::string text;
};

class UnitTable {
 public:
  UnitTable(std::initializer_list<TableRow> rows);

  // Points the read position at the row with this number (error 5 when there is none).
  void set_read_position(int row);
  // Points it at the first row, as a run does when it starts.
  void set_read_position();

  // Reads the next fields into the targets, in order.
  template <typename... T>
  void read_fields(T&... targets) {
    (read_into(targets), ...);
  }

  // The next field as text.
  std::string read_field();

 private:
  void read_into(std::string& target);
  void read_into(int16_t& target);
  void read_into(int& target);
  void read_into(float& target);
  void read_into(double& target);

  std::vector<TableRow> rows_;
  size_t row_ = 0;         // index into rows_
  size_t offset_ = 0;      // byte offset of the next field in its row
  bool row_done_ = false;  // the row's last field has been read
};

}  // namespace pk
