#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "tests/platform/error_of.h"

namespace pk {
namespace {

// Two blocks the way a kanji unit writes them: a block may end inside a row, a row may hold
// parts of two blocks.
UnitTable kanji_blocks() {
  return UnitTable{
      {100, "森,もり,まち,はやし,  林,はやし,もり,たけ"},
      "花,はな,くさ,き,2,**",
      {200, "空,そら"},
      "**",
  };
}

TEST(UnitTable, ReadsFieldsInOrderAcrossRows) {
  UnitTable table = kanji_blocks();
  std::string word, right, wrong1, wrong2;
  table.read_fields(word, right, wrong1, wrong2);
  EXPECT_EQ(word, "森");
  EXPECT_EQ(wrong2, "はやし");
  table.read_fields(word, right);
  EXPECT_EQ(word, "林");  // leading blanks dropped
  EXPECT_EQ(right, "はやし");
  table.read_fields(wrong1, wrong2, word);  // the row ends; the next one goes on
  EXPECT_EQ(wrong2, "たけ");
  EXPECT_EQ(word, "花");
  int16_t count = 0;
  table.read_fields(right, wrong1, wrong2, count, word);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(word, "**");
  table.read_fields(word, right, wrong1);  // into the next block
  EXPECT_EQ(word, "空");
  EXPECT_EQ(wrong1, "**");
}

TEST(UnitTable, ReadPositionPicksABlockWhateverWasReadBefore) {
  UnitTable table = kanji_blocks();
  std::string word;
  table.read_fields(word, word, word);
  table.set_read_position(200);
  table.read_fields(word);
  EXPECT_EQ(word, "空");
  table.set_read_position(101);  // the row after 100 without a number of its own
  table.read_fields(word);
  EXPECT_EQ(word, "花");
  table.set_read_position();
  table.read_fields(word);
  EXPECT_EQ(word, "森");
  EXPECT_EQ(error_of([&] { table.set_read_position(150); }), kErrIllegalCall);
}

TEST(UnitTable, FieldsKeepTrailingBlanksAndQuotesHoldCommas) {
  UnitTable table{
      "  a  , \"1,2\" ,\"\",,\"  q  \"x,last",
  };
  const char* expected[] = {"a  ", "1,2", "", "", "  q  ", "last"};
  for (const char* e : expected) EXPECT_EQ(table.read_field(), e);
}

TEST(UnitTable, NumericTargetsReadAsToNumber) {
  UnitTable table{" 12,3.5,2.5,7cm,,\"-4\",187.5,1E3"};
  int16_t a = 0, c = 0, g = 0;
  float b = 0;
  double d = -1, e = -1, f = 0;
  int h = 0;
  table.read_fields(a, b, c, d, e, f, g, h);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 3.5f);
  EXPECT_EQ(c, 2);  // stored: halves to even
  EXPECT_EQ(d, 7);
  EXPECT_EQ(e, 0);  // an empty field
  EXPECT_EQ(f, -4);
  EXPECT_EQ(g, 188);
  EXPECT_EQ(h, 1000);
  UnitTable big{"40000"};
  EXPECT_EQ(error_of([&] { big.read_fields(a); }), kErrOverflow);
}

TEST(UnitTable, ReadingPastTheLastRowIsOutOfData) {
  UnitTable table{"1,2", "3"};
  int a, b, c, d;
  EXPECT_EQ(error_of([&] { table.read_fields(a, b, c, d); }), kErrOutOfData);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(error_of([&] { table.read_fields(a); }), kErrOutOfData);
  table.set_read_position(2);
  table.read_fields(a);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(error_message(kErrOutOfData), "DATA ステートメントが足りません。");
}

TEST(UnitTable, RowNumbersMustRise) {
  EXPECT_EQ(error_of([] { UnitTable({{10, "a"}, {10, "b"}}); }), kErrIllegalCall);
  EXPECT_EQ(error_of([] { UnitTable({{10, "a"}, "b", {11, "c"}}); }), kErrIllegalCall);
}

}  // namespace
}  // namespace pk
