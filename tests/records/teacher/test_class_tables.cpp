// The three screens of [1] 学級記録: the time table, the passed-set table and the pass graph.
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class ClassTables : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    teacher_screen();
  }
  // The fixture of the screens: learner 3 studied 100 s, 2 passes and 1 failure, best score 7
  // (level 5); learner 12 passed sets 1, 2 and 32; learner 3 is named.
  void fixture() {
    std::string file;
    set_learner(file, 3, unit_record(5007, 2001, 100, 0, 0));
    set_learner(file, 12, unit_record(0, 3000, 0, 0x0001, static_cast<int16_t>(0xC000)));
    put("/pk/RFn/KA11.RF", file);
    put("/pk/name.RF", names_file({{3, "さくら"}}));
  }
  // Row r of the time table's learner n, as the screen prints it (UTF-8).
  static std::string time_row(int n) {
    const int column = 26 * ((n - 1) / 20);
    return utf8(window_text_row((n - 1) % 20 + 2).substr(static_cast<size_t>(column), 26));
  }
  static std::string set_line(int n) {
    const int column = 44 * ((n - 1) / 25);
    return utf8(window_text_row((n - 1) % 25 + 1).substr(static_cast<size_t>(column), 43));
  }
  std::string unit_path() { return root_ + "/pk/RFn/KA11.RF"; }
};

TEST_F(ClassTables, TheTimeTableListsEveryLearnerAndTheTotals) {
  fixture();
  std::string file = bytes_of("/pk/RFn/KA11.RF");
  set_learner(file, 21, unit_record(0, 0, 90, 0, 0));  // 1.5 minutes show 2
  set_learner(file, 41, unit_record(0, 1000, 29, 0, 0));
  set_learner(file, 49, unit_record(0, 0, 5400 - 219, 0, 0));
  put("/pk/RFn/KA11.RF", file);
  reset_file_use();
  type("0");
  ShowClassTimeTable();
  save_png("class-time-table");
  EXPECT_EQ(row_text(0), utf8("    ｢たしざん(1)｣           [KA11.RF]"));
  EXPECT_EQ(utf8(window_text_row(1).substr(0, 26)), utf8(" 名  前    分 正 誤 試    "));
  EXPECT_EQ(time_row(3), utf8("さくら      2  2  1  7    "));
  EXPECT_EQ(time_row(1), utf8("1番さん     0  0  0  0    "));
  EXPECT_EQ(time_row(21), utf8("21番さん    2  0  0  0    "));
  EXPECT_EQ(time_row(12), utf8("12番さん    0  3  0  0    "));
  EXPECT_EQ(time_row(41), utf8("41番さん    0  1  0  0"));
  EXPECT_EQ(time_row(49), utf8("49番さん   86  0  0  0"));
  EXPECT_EQ(window_text_cell(0, 4).colour, 5);
  // 5400 seconds in all: 90 minutes, 1.50 hours; 7 runs.
  EXPECT_EQ(row_from(15, 56), utf8("合計    7回"));
  EXPECT_EQ(row_from(17, 61), utf8("  90分"));
  EXPECT_EQ(row_from(19, 56), utf8("( 1.50 時間)"));
  EXPECT_EQ(row_from(22, 58), utf8("(0:終了)"));
  EXPECT_EQ(window_text_cell(56, 15).colour, 6);
  // One read of each file.
  EXPECT_EQ(file_use().at(unit_path()).reads, 1);
  EXPECT_EQ(file_use().at(root_ + "/pk/name.RF").reads, 1);
  EXPECT_EQ(shared.UserNumber, 49);
  EXPECT_EQ(teacher.PageKey, "0");
}

TEST_F(ClassTables, NamesThatDoNotFitOrHoldStrayBytesKeepTheirColumns) {
  std::string names = names_file({{1, "ながいなまえです"}, {2, "abcdefgh\x82"}, {3, "a\x01\x02z"}});
  put("/pk/name.RF", names);
  type("0");
  ShowClassTimeTable();
  EXPECT_EQ(time_row(1), utf8("ながいな    0  0  0  0    "));    // cut before a split character
  EXPECT_EQ(window_text_row(3).substr(0, 13), "abcdefgh    0");  // the lone byte shows blank
  EXPECT_EQ(window_text_row(4).substr(9, 4), "   0");
}

TEST_F(ClassTables, TheSetTableShowsThePassMarks) {
  fixture();
  type("x");
  ShowClassSetTable();
  save_png("class-set-table");
  EXPECT_EQ(row_from(0, 8), utf8("/ 1 / 2 / 3 / 4 / 5 / 6 / 7 / 8 try         / 1 / 2 / 3 / 4 / 5 "
                                 "/ 6 / 7 / 8 try"));
  EXPECT_EQ(set_line(12), utf8("12番さん11" + std::string(29, '0') + "1  0"));
  EXPECT_EQ(set_line(3), utf8("さくら  " + std::string(32, '0') + "  7"));
  EXPECT_EQ(set_line(49).find(utf8("49番さん")), 0u);
  EXPECT_EQ(row_from(25, 46), utf8("｢たしざん(1)｣  (0:終了)KA11.RF"));
  EXPECT_EQ(window_text_cell(0, 1).colour, 5);
  EXPECT_EQ(teacher.PageKey, "x");
}

TEST_F(ClassTables, TheSetTableDrawsItselfAgainAfter100PollsThenEvery67) {
  fixture();
  int polls = 0;
  std::vector<std::pair<int, std::string>> seen;  // (poll, learner 1's marks)
  const auto mark_of_learner_1 = [] { return window_text_row(1).substr(9, 1); };
  session.backend.on_idle = [&] {
    ++polls;  // one call for each empty poll of the screen's key
    seen.push_back({polls, mark_of_learner_1()});
    std::string file = bytes_of("/pk/RFn/KA11.RF");
    if (polls == 50) set_learner(file, 1, unit_record(0, 1000, 10, 0, 0x4000));  // set 2
    if (polls == 120) set_learner(file, 1, unit_record(0, 1000, 10, 0, 0x0000));
    if (polls == 50 || polls == 120) put("/pk/RFn/KA11.RF", file);
    if (polls == 170) type("0");
  };
  ShowClassSetTable();
  ASSERT_EQ(seen.size(), 170u);
  EXPECT_EQ(seen[99].second, "0");   // poll 100 comes before the first drawing again
  EXPECT_EQ(seen[100].second, "1");  // poll 101 after it
  EXPECT_EQ(seen[166].second, "1");  // poll 167 before the next, 67 polls on
  EXPECT_EQ(seen[167].second, "0");
}

TEST_F(ClassTables, TheGraphHasABarPerLearnerAndTheClassTotals) {
  fixture();
  std::string file = bytes_of("/pk/RFn/KA11.RF");
  set_learner(file, 20, unit_record(0, 32000, 0, 0, 0));
  set_learner(file, 21, unit_record(0, 5000, 0, 0, 0));
  set_learner(file, 50, unit_record(0, 1000, 5300, 0, 0));  // the block's spare record counts
  put("/pk/RFn/KA11.RF", file);
  then("<Down>", [&] {
    save_png("class-pass-graph");
    // Learner 3: two passes, navy, from x 78 to 84 and 12 pixels up from the baseline.
    for (int x = 78; x <= 84; ++x) {
      EXPECT_EQ(pixel(x, 211), 2) << x;
      EXPECT_EQ(pixel(x, 200), 2) << x;
      EXPECT_NE(pixel(x, 199), 2) << x;
    }
    EXPECT_NE(pixel(77, 205), 2);
    EXPECT_NE(pixel(85, 205), 2);
    // Learner 20: 32 passes fill the frame; learner 21's five reach the lowest line.
    EXPECT_EQ(pixel(418, 21), 2);
    EXPECT_EQ(pixel(424, 100), 2);
    EXPECT_EQ(pixel(38, 402), 5);
    EXPECT_NE(pixel(38, 401), 5);
    EXPECT_EQ(pixel(618, 426), 5);  // learner 50
    EXPECT_EQ(pixel(30, 20), 0);    // the frames and their lines
    EXPECT_EQ(pixel(630, 432), 0);
    EXPECT_EQ(pixel(530, 300), 0);
    EXPECT_EQ(pixel(100, 152), 0);
    EXPECT_EQ(row_from(0, 6), utf8("[たしざん(1)] 6"));
    EXPECT_EQ(window_text_cell(6, 0).colour, 4);
    // 5400 seconds and 3 + 3 + 32 + 5 + 1 runs.
    EXPECT_EQ(row_from(2, 60), utf8("  90 分"));
    EXPECT_EQ(row_from(4, 60), utf8(" 1.5 時間"));
    EXPECT_EQ(row_from(9, 60), utf8("  44 回"));
    EXPECT_EQ(cell(0, 3), utf8("前"));
    EXPECT_EQ(window_text_cell(0, 15).colour, 2);
  });
  EXPECT_TRUE(run(ShowClassPassGraph));
  EXPECT_EQ(teacher.MenuKey, "\x1f");
  EXPECT_EQ(shared.UserNumber, 50);
  EditRangeHeader(teacher.MenuKey);  // as the menu does at the end of its pass
  EXPECT_EQ(main_state.CurrentCode, "KA12");
  clear_screen();
  PrintRangeHeaderLine(1);
  EXPECT_EQ(row_text(1), utf8("  1年 1組  内容1年 [たしざん(2)KA12    ]"));
}

TEST_F(ClassTables, ADamagedPassCountStaysInItsFrame) {
  std::string file;
  set_learner(file, 20, unit_record(0, static_cast<int16_t>(0x7FFF), 0, 0, 0));
  set_learner(file, 1, unit_record(0, static_cast<int16_t>(0x8000), -7, 0, 0));
  put("/pk/RFn/KA11.RF", file);
  then("0", [&] {
    EXPECT_EQ(pixel(418, 20), 2);  // 32 passes: up to the frame's top edge
    EXPECT_EQ(pixel(418, 19), 1);  // and no further
    EXPECT_NE(pixel(38, 200), 2);  // a negative count draws no bar
    EXPECT_EQ(row_from(2, 60), utf8("   0 分"));
  });
  EXPECT_TRUE(run(ShowClassPassGraph));
}

TEST_F(ClassTables, WithoutAUnitInTheHeaderNoRecordFileIsMade) {
  EditRangeHeader("\x1d");
  EditRangeHeader("\x1f");  // learning grade 2: no unit chosen, code "-"
  ASSERT_EQ(main_state.CurrentCode, "-");
  type("0");
  ShowClassTimeTable();
  EXPECT_EQ(time_row(1), utf8("1番さん     0  0  0  0    "));
  type("0");
  ShowClassSetTable();
  EXPECT_EQ(set_line(1), utf8("1番さん " + std::string(32, '0') + "  0"));
  then("0");
  EXPECT_TRUE(run(ShowClassPassGraph));
  main_state.CurrentCode.clear();  // learning grade 1's slot 0
  type("0");
  ShowClassTimeTable();
  EXPECT_EQ(bytes_of("/pk/RFn/-.RF"), "(missing)");
  EXPECT_EQ(bytes_of("/pk/RFn/.RF"), "(missing)");
  EXPECT_EQ(name_file().size(), 50u * 20);  // the names are read as ever
}

TEST_F(ClassTables, AFileOfTheUnitIsMadeAndGrownToTheClassBlock) {
  main_state.ClassNumber = "2";
  put("/pk/RFn/KA11.RF", std::string(25, 'x'));  // cut inside a record
  type("0");
  ShowClassTimeTable();
  EXPECT_EQ(unit_file().size(), 350u * 10);
  EXPECT_EQ(unit_file().substr(0, 30), std::string(25, 'x') + std::string(5, '\0'));
}

TEST_F(ClassTables, ARecordFolderOutOfReachEndsWithThePlatformsError) {
  shared.RecordFolder = "q:\\pk";  // a drive no folder is mapped to
  type("0");
  EXPECT_EQ(error_of([] { ShowClassTimeTable(); }), kErrDriveNotReady);
}

}  // namespace
}  // namespace pk
