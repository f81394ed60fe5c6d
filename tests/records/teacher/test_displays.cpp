// The information screens: the learning log, the contents, the names and the settings file.
#include <sys/stat.h>

#include "platform/events.h"
#include "platform/files.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class Displays : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    teacher_screen();
  }
  static std::string log_lines(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += "line " + std::to_string(k) + "\r\n";
    return text;
  }
  // The log's row of page line r (1 to 10) as the viewer prints it.
  static std::string log_row(int r) { return row_text(11 + r); }
};

TEST_F(Displays, TheLearningLogPagesTenLinesAndNumbersTheRowsAfterItsEnd) {
  mkdir((root_ + "/pk/REC").c_str(), 0777);
  put("/pk/REC/1N1.txt", log_lines(3));
  then("x", [&] {
    save_png("learning-log");
    EXPECT_EQ(row_from(1, 41), utf8("学習記録 1年1組 (↓:次  ０:中止)"));
    EXPECT_EQ(window_text_cell(41, 1).colour, 1);
    EXPECT_EQ(log_row(1), "  1 line 1");
    EXPECT_EQ(log_row(3), "  3 line 3");
    EXPECT_EQ(log_row(4), "  4");
    EXPECT_EQ(log_row(10), " 10");
  });
  EXPECT_TRUE(run(ShowLearningLog));  // any key ends a log that ends on its first page
  EXPECT_EQ(log_row(1), "");          // the rows are cleared on the way out
  EXPECT_EQ(teacher.MenuKey, "x");

  put("/pk/REC/1N1.txt", log_lines(10));
  then("<Down>", [&] { EXPECT_EQ(log_row(10), " 10 line 10"); });
  EXPECT_TRUE(run(ShowLearningLog));
  EXPECT_EQ(teacher.MenuKey, "\x1f");  // left for the header's editor

  put("/pk/REC/1N1.txt", log_lines(12));
  then("<Down>");
  then("<Down>", [&] {
    EXPECT_EQ(log_row(1), " 11 line 11");
    EXPECT_EQ(log_row(3), " 13");
  });
  EXPECT_TRUE(run(ShowLearningLog));
  put("/pk/REC/1N1.txt", log_lines(12));
  then("0");  // "0" ends before the end of the log
  EXPECT_TRUE(run(ShowLearningLog));
}

TEST_F(Displays, ALogThatIsMissingOrHoldsNoLineIsSaidSo) {
  for (const bool folder : {false, true}) {
    if (folder) {
      mkdir((root_ + "/pk/REC").c_str(), 0777);
      put("/pk/REC/1N1.txt", "");
    }
    then("x", [&] {
      EXPECT_EQ(row_from(1, 41), utf8("学習記録 1年1組はありません"));
      EXPECT_EQ(window_text_cell(41, 1).colour, 2);
      EXPECT_EQ(log_row(1), "");
    });
    EXPECT_TRUE(run(ShowLearningLog));
  }
}

TEST_F(Displays, LogLinesAreShownAsTextCutAtTheirField) {
  mkdir((root_ + "/pk/REC").c_str(), 0777);
  // 61 bytes and a double-byte character over byte 62; a control byte and a lone lead byte; a
  // last line without its CR LF before an end-of-file byte.
  put("/pk/REC/1N1.txt",
      std::string(61, 'a') + "あいう\r\n" + "b\x01\x82" + "\r\n" + "last" + "\x1a" + "after");
  then("x", [&] {
    EXPECT_EQ(log_row(1), "  1 " + std::string(61, 'a'));
    EXPECT_EQ(window_text_row(13).substr(0, 6), "  2 b\x01");
    EXPECT_EQ(log_row(3), "  3 last");
    EXPECT_EQ(log_row(4), "  4");
  });
  EXPECT_TRUE(run(ShowLearningLog));
}

TEST_F(Displays, TheContentsShowEverySlotsSevenFieldsAPagePerGrade) {
  then("<Up>", [&] {
    save_png("contents");
    EXPECT_EQ(row_from(1, 41), utf8("もくじ (↑↓:学年  ０:中止)"));
    EXPECT_EQ(row_from(3, 33), utf8("1 算 1   いくつ            SU7"));
    EXPECT_EQ(row_from(19, 33), utf8("- -  17  -                 -"));
  });
  for (int k = 0; k < 6; ++k) then("<Down>");
  then("0", [&] {
    EXPECT_EQ(row_from(3, 33), utf8("6 算 101 倍数と約数        BY6"));
    EXPECT_EQ(row_from(9, 33), utf8("5 算 107 単位量当たりの考  TANI6"));
    EXPECT_EQ(row_from(10, 33).substr(0, 1), "5");
    EXPECT_EQ(row_from(15, 33), utf8("6 算 113 (ﾒｰﾄﾙ法のしくみ)  METER6"));
    EXPECT_EQ(row_from(22, 33), utf8("- -  120 -                 -"));
  });
  EXPECT_TRUE(run(ShowContents));
}

TEST_F(Displays, TheNamesStepThroughGradesAndClassesAndLeaveTheWorkstationsClass) {
  std::string names(300 * 3 * 20, '\0');  // classes 1 to 3
  const auto name_at = [&](long k, const std::string& name, int seconds) {
    std::string r = be({(seconds >> 8) & 0xFF, seconds & 0xFF}) + name;
    r.resize(20, ' ');
    names.replace(static_cast<size_t>(k - 1) * 20, 20, r);
  };
  for (long k = 1; k <= 900; ++k) name_at(k, "", 0);
  name_at(1, "さくら", 30);                               // grade 1 class 1, learner 1
  name_at(300 + 50 + 12, "はじめのおわりまで", -20);      // grade 2 class 2, learner 12
  put("/pk/name.RF", names.substr(0, names.size() - 5));  // the last record cut short
  main_state.BaseSettings[5] = "3";
  teacher.NameDisplayMarker = "NAME";
  reset_file_use();
  then("<Up>", [&] {  // at grade 1: stays
    save_png("names");
    EXPECT_EQ(row_from(0, 41), utf8(" (↑↓:学年 ←→:組 ０:中止)"));
    EXPECT_EQ(row_from(1, 45), utf8("[ 1 年  1 組]"));
    EXPECT_EQ(row_from(12, 7).find(utf8("(No 名 前　延長時間)")), 0u);
    EXPECT_EQ(row_from(13, 8).find(utf8(" 1 さくら       30")), 0u);
    EXPECT_EQ(row_from(14, 8).find(utf8(" 2               0")), 0u);  // no name: 11 blanks and 0
    EXPECT_EQ(row_from(3, 33).substr(0, 2), "11");
    EXPECT_EQ(row_from(3, 58).substr(0, 2), "31");
  });
  then("<Left>");
  then("<Down>", [&] { EXPECT_EQ(row_from(1, 45), utf8("[ 1 年  1 組]")); });
  then("<Right>", [&] { EXPECT_EQ(row_from(1, 45), utf8("[ 2 年  1 組]")); });
  then("<Right>", [&] {
    EXPECT_EQ(row_from(1, 45), utf8("[ 2 年  2 組]"));
    EXPECT_EQ(row_from(4, 33).find(utf8("12 はじめのお  -20")), 0u);  // the name cut at 11 columns
    EXPECT_EQ(row_from(13, 8).find(utf8(" 1               0")), 0u);
  });
  then("<Right>");
  then("<Right>", [&] { EXPECT_EQ(row_from(1, 45), utf8("[ 2 年  3 組]")); });  // the last class
  for (int k = 0; k < 5; ++k) then("<Down>");
  then("<Down>", [&] { EXPECT_EQ(row_from(1, 45), utf8("[ 6 年  3 組]")); });
  then("0", [&] {
    EXPECT_EQ(main_state.ClassGrade, "6");
    EXPECT_EQ(main_state.ClassNumber, "3");
  });
  EXPECT_TRUE(run(ShowNames));
  // The workstation's grade and class are its own again.
  EXPECT_EQ(main_state.ClassGrade, "1");
  EXPECT_EQ(main_state.ClassNumber, "1");
  EXPECT_EQ(file_use().at(root_ + "/pk/name.RF").reads, 14);  // each page read anew
  // Without a class count in the settings, ten classes.
  main_state.BaseSettings[5].clear();
  for (int k = 0; k < 12; ++k) then("<Right>");
  then("0", [&] { EXPECT_EQ(row_from(1, 45), utf8("[ 1 年  10 組]")); });
  EXPECT_TRUE(run(ShowNames));
}

TEST_F(Displays, TheSettingsFileIsShownBesideTheMenuAndClipped) {
  std::string text = "[基本設定]\r\n" + std::string(200, 'x') + "\r\n";
  for (int k = 3; k <= 300; ++k) text += "line" + std::to_string(k) + "\r\n";
  put("/pk/menu.ini", text);
  then("x", [&] {
    save_png("settings-file");
    EXPECT_EQ(row_from(1, 42), utf8("[基本設定]"));
    EXPECT_EQ(row_from(2, 42), std::string(58, 'x'));  // up to the right edge
    EXPECT_EQ(row_from(36, 42), "line36");
    EXPECT_EQ(row_from(22, 22).find(utf8("終わり(0番)")), 0u);
    EXPECT_EQ(window_text_cell(22, 22).colour, 3);
  });
  EXPECT_TRUE(run(ShowSettingsFile));
  unlink((root_ + "/pk/menu.ini").c_str());
  then("x", [&] { EXPECT_EQ(row_from(1, 42), utf8("c:\\pk\\menu.iniはありません")); });
  EXPECT_TRUE(run(ShowSettingsFile));
}

}  // namespace
}  // namespace pk
