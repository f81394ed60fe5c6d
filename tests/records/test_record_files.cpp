// Record numbers, growth, the unit record's decoding and the name record.
#include "platform/files.h"
#include "tests/records/records_fixture.h"

namespace pk {
namespace {

using RecordFiles = RecordsTest;

TEST_F(RecordFiles, RecordNumberAndBlockEnd) {
  struct Case {
    const char* cls;
    const char* grade;
    int learner;
    long number;
    long block_end;
  } cases[] = {
      {"1", "1", 1, 1, 50},    {"1", "1", 49, 49, 50},   {"2", "3", 5, 405, 450},
      {"1", "6", 0, 250, 300}, {"3", "1", 77, 677, 650},
  };
  for (const Case& c : cases) {
    main_state.ClassNumber = c.cls;
    main_state.ClassGrade = c.grade;
    EXPECT_EQ(record_number(c.learner), c.number) << c.cls << "/" << c.grade << "/" << c.learner;
    EXPECT_EQ(grade_block_end(), c.block_end);
  }
}

TEST_F(RecordFiles, FirstReadCreatesFolderAndGrowsToBlockEnd) {
  main_state.ClassNumber = "2";
  main_state.ClassGrade = "3";
  shared.UserNumber = 5;
  shared.BestScore = 12;
  record_state.TimeLevel = 10;
  record_state.PassMarks = std::string(32, '1');
  read_unit_record();
  EXPECT_EQ(unit_file(), std::string(450 * 10, '\0'));
  expect_decoded({0, 0, 0, 0, 0, std::string(32, '0'), 0});
  EXPECT_EQ(row_text(11), "RF open");
  EXPECT_EQ(window_text_cell(0, 11).colour, 1);
}

TEST_F(RecordFiles, GrowthKeepsWhatIsThereAndWritesOnlyPastTheEnd) {
  // 50 records of grade 1 (slot 50 as another program left it) and a partial 51st record.
  std::string old;
  for (int k = 1; k <= 50; ++k) old += unit_record(k, 0, 0, 0, 0);
  old += "\x01\x02\x03";
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  put("/pk/RFn/KA11.RF", old);
  main_state.ClassGrade = "3";
  shared.UserNumber = 7;
  read_unit_record();
  const std::string now = unit_file();
  ASSERT_EQ(now.size(), 150u * 10);
  EXPECT_EQ(now.substr(0, 503), old);
  EXPECT_EQ(record(now, 51), std::string("\x01\x02\x03", 3) + std::string(7, '\0'));
  EXPECT_EQ(now.substr(510), std::string(99 * 10, '\0'));
  EXPECT_EQ(record(now, 50), unit_record(50, 0, 0, 0, 0));
}

// A record folder an older copy made as "Rfn" is the same folder: its records are read and no
// second folder is made beside it.
TEST_F(RecordFiles, AFolderSpelledRfnIsTheUnitsFolder) {
  mkdir((root_ + "/pk/Rfn").c_str(), 0777);
  put("/pk/Rfn/KA11.RF", std::string(20, '\0') + unit_record(5015, 2003, 99, 0, 0));
  shared.UserNumber = 3;
  read_unit_record();
  EXPECT_EQ(record_state.PassCount, 2);
  EXPECT_EQ(bytes_of("/pk/Rfn/KA11.RF").size(), 500u);
  struct stat st;
  EXPECT_NE(stat((root_ + "/pk/RFn").c_str(), &st), 0);
}

// A name file cut inside a record: the record is completed with the empty record's blanks, not
// with NUL bytes that would end up in the learner's name.
TEST_F(RecordFiles, ANameFileCutInARecordIsCompletedWithBlanks) {
  put("/pk/name.RF", std::string("\0\x1e", 2) + "はなこ");  // 30 s and 6 bytes of the name
  shared.UserNumber = 1;
  read_name_record();
  EXPECT_EQ(record_state.LearnerName, "はなこ" + std::string(12, ' '));
  EXPECT_EQ(record_state.ExtraSeconds, 30);
  EXPECT_EQ(name_file().size(), 50u * 20);
}

TEST_F(RecordFiles, FileLongerThanTheRecordNumberIsNotWritten) {
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  const std::string old = std::string(9 * 10, '\0') + unit_record(5015, 2003, 99, 1, -32768);
  put("/pk/RFn/KA11.RF", old);
  shared.UserNumber = 9;  // record 9 < 10 records: nothing is appended
  read_unit_record();
  EXPECT_EQ(unit_file(), old);
  EXPECT_EQ(record_state.TimeLevel, 0);
  shared.UserNumber = 10;  // record 10 = 10 records: the block is completed behind it
  read_unit_record();
  EXPECT_EQ(unit_file().size(), 500u);
  EXPECT_EQ(record(unit_file(), 10), record(old, 10));
  expect_decoded({5, 15, 2, 3, 99, "1" + std::string(30, '0') + "1", 2});
}

TEST_F(RecordFiles, MarkWordsDecodeAndEncode) {
  struct Case {
    int16_t low;
    int16_t high;
    std::string marks;
  } cases[] = {
      {-32768, 0, "1" + std::string(31, '0')},
      {-1, 0, std::string(16, '1') + std::string(16, '0')},
      {0, 1, std::string(31, '0') + "1"},
      {0x4000, static_cast<int16_t>(-32767),
       "01" + std::string(14, '0') + "1" + std::string(14, '0') + "1"},
      {0, 0, std::string(32, '0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_pass_marks(c.low, c.high), c.marks);
    record_state.PassMarks = c.marks;
    encode_pass_marks();
    EXPECT_EQ(record_state.MarksLow, c.low) << c.marks;
    EXPECT_EQ(record_state.MarksHigh, c.high) << c.marks;
  }
}

// Values no save writes (another program's, a damaged record's) are kept inside their ranges.
TEST_F(RecordFiles, DecodedFieldsStayInsideTheirRanges) {
  struct Case {
    int level_and_best, pass_and_fail, seconds;
    Decoded decoded;
  };
  const Case cases[] = {
      {-5020, -1001, -1, {0, 0, 0, 0, 0, std::string(32, '0'), 0}},
      {-32000, 32765, 32767, {0, 0, 32, 765, 32767, std::string(32, '0'), 0}},
      {30999, 12999, 100, {25, 999, 12, 765, 100, std::string(32, '0'), 0}},
      {15123, 3002, 300, {15, 123, 3, 2, 300, std::string(32, '0'), 0}},  // as they stand
  };
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  shared.UserNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level_and_best);
    put("/pk/RFn/KA11.RF", unit_record(c.level_and_best, c.pass_and_fail, c.seconds, 0, 0));
    read_unit_record();
    expect_decoded(c.decoded);
  }
}

TEST_F(RecordFiles, StatusTextsHideInsideTheTeacherScreens) {
  shared.UserNumber = 3;
  read_name_record();
  EXPECT_EQ(row_text(11), "nRF open");
  clear_screen();
  record_state.KeptFontSize = 32;
  read_unit_record();
  read_name_record();
  EXPECT_EQ(row_text(11), "");
  EXPECT_EQ(window().text_colour, 1);
}

TEST_F(RecordFiles, NameRecordGrowsWithBlankNames) {
  main_state.ClassGrade = "2";
  shared.UserNumber = 4;
  read_name_record();
  const std::string empty = std::string(2, '\0') + std::string(18, ' ');
  std::string expected;
  for (int k = 0; k < 100; ++k) expected += empty;
  EXPECT_EQ(name_file(), expected);
  EXPECT_EQ(record_state.LearnerName, std::string(18, ' '));
  EXPECT_EQ(record_state.ExtraSeconds, 0);
  EXPECT_EQ(bytes_of("/pk/RFn"), "(missing)");  // the name file makes no folder
}

TEST_F(RecordFiles, SaveNameRecordSplitsNameAndExtraSeconds) {
  struct Case {
    std::string typed;
    std::string name;  // as stored, 18 bytes
    int16_t extra;
  } cases[] = {
      {"はなこ+30", "はなこ" + std::string(12, ' '), 30},
      {"ab+5", "ab+5" + std::string(14, ' '), 0},
      {"たろう+", "たろう" + std::string(12, ' '), 0},
      {"ながいなまえのこどもさん", "ながいなまえのこど", 0},
      {"あいうえおかきくけx+1", "あいうえおかきくけ", 1},
      {"abcdefghijklmnopqあ", "abcdefghijklmnopq ", 0},  // never half a character
      {"じろう+99999", "じろう" + std::string(12, ' '), 32767},
      {"しろう+-50", "しろう" + std::string(12, ' '), 0},  // no fewer seconds than the base
      {"さぶろう+1E999", "さぶろう" + std::string(10, ' '), 32767},
  };
  shared.UserNumber = 2;
  for (const Case& c : cases) {
    save_name_record(c.typed);
    const std::string rec = record(name_file(), 2, 20);
    EXPECT_EQ(utf8(rec.substr(2)), utf8(c.name)) << utf8(c.typed);
    EXPECT_EQ(rec.substr(0, 2), pack_int16(c.extra)) << utf8(c.typed);
    EXPECT_EQ(record_state.LearnerName, c.name);
    EXPECT_EQ(record_state.ExtraSeconds, c.extra);
  }
  record_state = RecordState{};
  read_name_record();
  EXPECT_EQ(record_state.ExtraSeconds, 32767);
  // A negative value in the file (a damaged record) reads as 0.
  std::string file = name_file();
  file.replace(20, 2, pack_int16(-32768));
  put("/pk/name.RF", file);
  read_name_record();
  EXPECT_EQ(record_state.ExtraSeconds, 0);
  EXPECT_EQ(record(name_file(), 1, 20), std::string(2, '\0') + std::string(18, ' '));
}

TEST_F(RecordFiles, LearnerSeventySevenReadsAndWritesNoNames) {
  shared.UserNumber = 77;
  record_state.LearnerName = "x";
  record_state.ExtraSeconds = 9;
  read_name_record();
  save_name_record("だれか+30");
  EXPECT_EQ(name_file(), "(missing)");
  EXPECT_EQ(record_state.LearnerName, "x");
  EXPECT_EQ(record_state.ExtraSeconds, 9);
  EXPECT_EQ(row_text(11), "");
}

TEST_F(RecordFiles, MissingRecordFolderEndsWithTheFileError) {
  shared.RecordFolder = "c:\\nothere";
  shared.UserNumber = 1;
  EXPECT_NE(error_of([] { read_unit_record(); }), 0);
}

}  // namespace
}  // namespace pk
