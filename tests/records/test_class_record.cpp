// The class record screen, the learning log and its appends, and the teacher's codes.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "platform/clock.h"
#include "platform/events.h"
#include "records/teacher_settings.h"
#include "tests/records/record_screens_fixture.h"
#include "tests/records/waiting_lines.h"
#include "tests/workstations.h"

namespace pk {
namespace {

class ClassRecord : public RecordScreensTest {
 protected:
  void TearDown() override {
    set_auxiliary_menu(nullptr);
    RecordScreensTest::TearDown();
  }
  // Learners' records of class 1, grade 1 of KA11: learner n is record n.
  void records(const std::vector<std::string>& by_learner) {
    std::string file;
    for (const std::string& r : by_learner) file += r;
    put("/pk/RFn/KA11.RF", file);
  }
  void visit(const std::string& keys = "0<Enter>") {
    type(keys);
    show_class_record();
  }
  std::string log(const std::string& name = "1N1.txt") { return bytes_of("/pk/REC/" + name); }
  // The column of column number c: "flat" a line at y 370, else the number of boxes stacked.
  static int column_height(int c, int colour) {
    const int x = 12 * c + 8;
    if (pixel(x, 370) == colour && pixel(x + 8, 370) == colour && pixel(x, 369) != colour) return 0;
    int boxes = 0;
    while (boxes < 33 && pixel(x, 380 - 10 * (boxes + 1)) == colour) ++boxes;
    return boxes;
  }
};

TEST_F(ClassRecord, AUnitNobodyUsedShowsFlatLinesAndLogsZeros) {
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  visit();
  save_png("class-record-empty");
  EXPECT_EQ(unit_file().size(), 500u);  // created on open, grown to the block's end
  for (int c = 1; c <= 49; ++c) EXPECT_EQ(column_height(c, 3), 0) << c;
  EXPECT_EQ(row_text(0), utf8("          [ 記  録 ]  26/04/10"));
  EXPECT_EQ(row_text(12).substr(0, 36), utf8("    0回   0分 (0:おわり 補:+-)"));
  // 57 bytes and CR LF: the zeros right-aligned, the title padded to 14 bytes.
  EXPECT_EQ(log(), "26/04/10 09:00 1年  1組    0回   0分 / 3年 たしざん(1)   \r\n");
  EXPECT_EQ(log().size(), 59u);
}

TEST_F(ClassRecord, ColumnsAreSortedByPassedSetsAndGroupedBySetting) {
  struct Case {
    const char* grouping;
    std::vector<std::string> learners;
    // (column number, colour, height) expected
    std::vector<std::array<int, 3>> columns;
  };
  const Case cases[] = {
      {"",
       {passed_record(5, 5, 0, 0), passed_record(0, 0, 0, 0), passed_record(32, 32, 0, 0)},
       {{1, 3, 0}, {47, 3, 0}, {48, 3, 5}, {49, 3, 32}}},
      {"M",
       [] {
         std::vector<std::string> v(25, passed_record(0, 0, 0, 0));
         v[24] = passed_record(3, 3, 0, 0);
         return v;
       }(),
       {{1, 3, 0}, {20, 3, 0}, {21, 5, 0}, {48, 5, 0}, {49, 5, 3}}},
      {"W", {passed_record(2, 2, 0, 0)}, {{1, 5, 0}, {20, 5, 2}, {21, 3, 0}, {49, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grouping);
    main_state.RecordGrouping = c.grouping;
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    records(c.learners);
    clear_screen();
    visit();
    for (const auto& [column, colour, height] : c.columns)
      EXPECT_EQ(column_height(column, colour), height) << "column " << column;
    if (c.learners.size() == 3) {
      save_png("class-record-columns");
      EXPECT_EQ(pixel(12 * 49 + 8, 54), 3);  // the 32-box column reaches y 54
      EXPECT_NE(pixel(12 * 49 + 8, 53), 3);
      EXPECT_EQ(pixel(8, 272), 1);  // dotted guide lines
      EXPECT_EQ(pixel(8, 48), 14);  // the silver box
    }
  }
}

TEST_F(ClassRecord, TotalsCountRunsAndWholeMinutes) {
  struct Case {
    std::vector<std::string> learners;
    const char* runs_and_minutes;
  };
  const Case cases[] = {
      {{passed_record(1, 1, 2, 119)}, "    3回   1分"},
      {{passed_record(1, 1, 0, 60), passed_record(0, 0, 4, 60)}, "    5回   2分"},
      // The runs are the passed sets and the failures: a set passed twice counts once.
      {{passed_record(5, 10, 2, 0)}, "    7回   0分"},
      // More seconds than 16 bits hold across the class: no overflow.
      {std::vector<std::string>(49, passed_record(32, 10, 5, 1000)), " 1813回 816分"},
  };
  for (const Case& c : cases) {
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    records(c.learners);
    visit();
    EXPECT_EQ(row_text(12).substr(0, utf8(c.runs_and_minutes).size()), utf8(c.runs_and_minutes));
    EXPECT_EQ(log().substr(log().size() - 59 + 23, 15), std::string(c.runs_and_minutes) + " /");
    // The screen leaves learner 49's record in memory.
    EXPECT_EQ(record_state.PassedSets, c.learners.size() == 49 ? 32 : 0);
  }
}

TEST_F(ClassRecord, LogLinesNameTheClassAndCutTheTitle) {
  struct Case {
    const char* grade;
    const char* klass;
    const char* title;
    const char* file;
    const char* tail;  // after "/ 3年 "
  };
  const Case cases[] = {
      {"3", "1", "かけ算 ３年生", "3N1.txt", "かけ算 ３年生 "},
      {"1", "2", "マス/２とびのすう", "1N2.txt", "マス/２とびの "},  // "の" would be cut: a blank
      {"2", "3", "abcdefghijklmnopq", "2N3.txt", "abcdefghijklmn"},
  };
  for (const Case& c : cases) {
    main_state.ClassGrade = c.grade;
    main_state.ClassNumber = c.klass;
    main_state.CurrentTitle = c.title;
    visit();
    const std::string line = log(c.file);
    ASSERT_EQ(line.size(), 59u) << c.file;
    EXPECT_EQ(line.substr(9 + 6, 3), std::string(c.grade) + "年");
    EXPECT_EQ(line.substr(43), std::string(c.tail) + "\r\n");
  }
  visit();  // a second visit adds a line below the first
  const std::string twice = log("2N3.txt");
  EXPECT_EQ(twice.size(), 2 * 59u);
  EXPECT_EQ(twice.substr(0, 59), twice.substr(59));
}

TEST_F(ClassRecord, AnEndOfFileMarkIsWrittenOver) {
  mkdir((root_ + "/pk/REC").c_str(), 0777);
  put("/pk/REC/1N1.txt", "old line\r\n\x1a");
  visit();
  const std::string l = log();
  EXPECT_EQ(l.substr(0, 10), "old line\r\n");
  EXPECT_EQ(l.size(), 10u + 59u);
  EXPECT_EQ(l.find('\x1a'), std::string::npos);
}

TEST_F(ClassRecord, EntryCodeLogsFirstThenOpensTheMenu) {
  static std::string log_path;
  static size_t log_size_at_menu = 0;
  static int calls = 0;
  log_path = root_ + "/pk/REC/1N1.txt";
  calls = 0;
  set_auxiliary_menu([] {
    ++calls;
    log_size_at_menu = read_host_file(log_path).size();
  });
  visit("+-<Enter>");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_size_at_menu, 59u);
  EXPECT_EQ(record_state.NameListDirection, "+-");
  EXPECT_EQ(log().size(), 59u);
  // Any other entry, Esc included, only logs.
  visit("12<Enter>");
  visit("<Esc>");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log().size(), 3 * 59u);
  // Without a menu the entry does nothing more.
  set_auxiliary_menu(nullptr);
  visit("+-<Enter>");
  EXPECT_EQ(log().size(), 4 * 59u);
  EXPECT_EQ(main_state.FieldUnitWord, main_state.NumberWord);
}

TEST_F(ClassRecord, TheTeacherFileChangesTheEntryCode) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  set_auxiliary_menu([] { ++*counter; });
  put("/pk/teacher.ini", "; our school\r\naux_entry = 37\r\n");
  visit("+-<Enter>");
  EXPECT_EQ(calls, 0);
  // The school's own code is not shown to the pupil who typed 99.
  EXPECT_NE(row_text(12).find(utf8("(0:おわり 補)")), std::string::npos) << row_text(12);
  EXPECT_EQ(row_text(12).find("37"), std::string::npos) << row_text(12);
  visit("37<Enter>");
  EXPECT_EQ(calls, 1);
}

// A teacher.ini this account may not read (the teacher's account owns it: the way to keep the
// codes from pupils) leaves the codes unknown: none opens anything, the default neither, and the
// screens carry on. The pupil's account is a process of its own under another user.
TEST_F(ClassRecord, ATeacherFileThisAccountMayNotReadKeepsEveryCodeClosed) {
  static int calls = 0;
  calls = 0;
  set_auxiliary_menu([] { ++calls; });
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  put("/pk/teacher.ini", "aux_entry=37\r\n");
  for (const char* rel : {"", "/pk", "/pk/RFn"}) chmod((root_ + rel).c_str(), 0777);
  chmod((root_ + "/pk/teacher.ini").c_str(), 0);
  const pid_t pupil = start_station([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return false;
    if (open((root_ + "/pk/teacher.ini").c_str(), O_RDONLY) >= 0) return false;  // no test
    for (const char* typed : {"37<Enter>", "+-<Enter>", "0<Enter>"}) visit(typed);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(row_text(12).find(utf8("(0:おわり 補)")), std::string::npos) << row_text(12);
    EXPECT_EQ(log().size(), 3 * 59u);
    // The grid record erase asks for nothing and erases nothing.
    type("*/975");
    erase_grid_records();
    EXPECT_EQ(read_key(), "*");
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(stations_ended_well({pupil}));
}

// A share that refuses byte-range locks: the first visit of a run says so under the totals and in
// the log, before the visit's own line; later visits say nothing more.
TEST_F(ClassRecord, ASharesRefusedLocksAreToldOnceOnTheScreenAndInTheLog) {
  visit();
  EXPECT_EQ(row_text(13), "");  // a share that takes them: nothing to say
  const pid_t school = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    visit();
    save_png("class-record-lock-notice");
    EXPECT_EQ(row_text(13), utf8("RFn:バイト範囲ロック不可→ロックファイル"));
    EXPECT_EQ(window_text_cell(0, 13).colour, 2);
    const std::string notice = "26/04/10 09:00 RFnはバイト範囲ロック不可: ロックファイルで保存\r\n";
    EXPECT_EQ(log().substr(59), notice + log().substr(0, 59));
    visit();
    EXPECT_EQ(row_text(13), "");
    EXPECT_EQ(log().size(), 3 * 59u + notice.size());
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(stations_ended_well({school}));
}

// Runs whose saves could not be made wait on this computer (c:\pk\waiting-runs.txt, one 512-byte
// line a run, "W" while it waits): the screen says how many, whatever their record folder.
TEST_F(ClassRecord, RunsWaitingOnThisComputerAreCounted) {
  visit();
  EXPECT_EQ(row_text(13), "");
  put("/pk/waiting-runs.txt",
      waiting_run_line("W U 26/04/10 08:12:40 KA11     1    1    05 P 03 000030 000", "c:\\pk") +
          waiting_run_line("", "") +
          waiting_run_line("W U 26/04/10 08:14:02 KA11     1    1    05 F 00 000012 000",
                           "c:\\pk") +
          waiting_run_line("W G 26/04/10 08:20:17 M_KA1    2    1    11 04 120", "d:\\pk"));
  visit();
  save_png("class-record-waiting-runs");
  EXPECT_EQ(row_text(13), utf8("このパソコンに 保存待ちの記録 3件"));
  EXPECT_EQ(window_text_cell(0, 13).colour, 6);
  EXPECT_EQ(row_text(12).substr(0, 36), utf8("    0回   0分 (0:おわり 補:+-)"));
}

TEST(TeacherSettings, FileLinesAndTheirDefaults) {
  struct Case {
    const char* text;
    const char* aux;
    const char* entry;
    const char* keys;
    const char* code;
  };
  const Case cases[] = {
      {"", "+-", "+", "*/", "97"},
      {"aux_entry=12\ngrid_erase_entry=-\ngrid_erase_keys=ab\ngrid_erase_code=XY\n", "12", "-",
       "ab", "XY"},
      {"# comment\r\n  GRID_ERASE_CODE =  z9 \r\n", "+-", "+", "*/", "z9"},
      {"\xEF\xBB\xBF"
       "aux_entry=12\r\n",
       "12", "+", "*/", "97"},  // an editor's UTF-8 mark
      // Unusable values keep the default: wrong length, a letter the answer field drops, a "0"
      // (everyone's cancel), a blank, a double-byte character.
      {"aux_entry=ab\ngrid_erase_entry=0\ngrid_erase_keys=0a\ngrid_erase_code=a b\n", "+-", "+",
       "*/", "97"},
      {"aux_entry=+-+\ngrid_erase_entry=\ngrid_erase_code=あ\nunknown=1\nno equals\n", "+-", "+",
       "*/", "97"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TeacherSettings s = parse_teacher_settings(c.text);
    EXPECT_EQ(s.AuxMenuEntry, c.aux);
    EXPECT_EQ(s.GridEraseEntry, c.entry);
    EXPECT_EQ(s.GridEraseKeys, c.keys);
    EXPECT_EQ(s.GridEraseCode, c.code);
  }
}

// Several workstations append to one log at once: every line arrives whole.
TEST_F(ClassRecord, ConcurrentAppendsLoseNoLine) {
  constexpr int kWriters = 4;
  constexpr int kLines = 300;
  mkdir((root_ + "/pk/REC").c_str(), 0777);
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      for (int i = 0; i < kLines; ++i) {
        std::string line = "writer " + std::to_string(w) + " line " + std::to_string(i);
        line.resize(57, '.');
        append_to_text_file("c:\\pk\\REC\\1N1.txt", line + "\r\n");
      }
      _exit(0);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream in(log());
  int lines = 0;
  for (std::string l; std::getline(in, l);) {
    EXPECT_EQ(l.size(), 58u) << l;
    EXPECT_EQ(l.substr(0, 7), "writer ");
    ++lines;
  }
  EXPECT_EQ(lines, kWriters * kLines);
}

}  // namespace
}  // namespace pk
