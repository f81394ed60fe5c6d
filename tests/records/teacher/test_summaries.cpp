// The walks of the catalogue: the class unit totals and the learner, class, grade and school
// summaries, on small record files whose lines are worked out by hand.
#include "platform/events.h"
#include "platform/files.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class Summaries : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    teacher_screen();
    reset_file_use();
  }
  // A unit record file of `records` records (zeros) with the records given by record number.
  void unit(const std::string& code, long records,
            const std::vector<std::pair<long, std::string>>& given) {
    std::string file(static_cast<size_t>(records) * 10, '\0');
    for (const auto& [k, r] : given) file.replace(static_cast<size_t>(k - 1) * 10, 10, r);
    put("/pk/RFn/" + code + ".RF", file);
  }
  static std::string runs(int passes, int failures, int seconds) {
    return unit_record(0, passes * 1000 + failures, seconds, 0, 0);
  }
  // Every unit file of the record folder was opened once and read once.
  void expect_one_read_per_file() {
    int files = 0;
    for (const auto& [path, use] : file_use()) {
      if (path.find("/RFn/") == std::string::npos) continue;
      ++files;
      EXPECT_EQ(use.opens, 1) << path;
      EXPECT_EQ(use.reads, 1) << path;
    }
    EXPECT_EQ(files, 99);  // every unit of the catalogue
  }
  // Through the pages with Down, `looks` seeing pages 1, 2 ... as they wait; the key after page 6.
  void pages(std::vector<std::function<void()>> looks) {
    looks.resize(6);
    for (auto& look : looks) then("<Down>", look);
    then("x");
  }
  static void expect_unit_back() {
    EXPECT_EQ(main_state.CurrentSlot, 6);
    EXPECT_EQ(main_state.CurrentSlotText, "6");
    EXPECT_EQ(main_state.CurrentCode, "KA11");
  }
};

TEST_F(Summaries, ClassUnitTotalsShowADigitPerLearnerColouredByItsTens) {
  // Learners 1 to 7 of KA11 (slot 6, row 7) passed 9, 10, 19, 20, 29, 30 and 32 runs.
  const int passes[] = {9, 10, 19, 20, 29, 30, 32};
  std::vector<std::pair<long, std::string>> records;
  for (int n = 1; n <= 7; ++n) records.push_back({n, runs(passes[n - 1], 0, n == 1 ? 125 : 0)});
  unit("KA11", 50, records);
  unit("SU1000", 50, {{2, runs(0, 1, 60)}});  // slot 21, page 2
  pages({[&] {
           save_png("class-unit-totals");
           EXPECT_EQ(row_text(0), utf8("    <1年 1組>      1-9 10-19 20-29 30-32"));
           EXPECT_EQ(window_text_cell(29, 0).colour, 3);
           EXPECT_EQ(row_text(1), utf8("   1 年生の学習    1     6    11    16    21    26    31"
                                       "    36    41    46番"));
           EXPECT_EQ(row_from(7, 2), utf8("たしざん(1)      90909 02000 00000 00000 00000 00000 "
                                          "00000 00000 00000 0000"));
           const int colours[] = {7, 6, 6, 3, 3, 2, 2};
           const int columns[] = {19, 20, 21, 22, 23, 25, 26};
           for (int n = 0; n < 7; ++n)
             EXPECT_EQ(window_text_cell(columns[n], 7).colour, colours[n]) << n + 1;
           EXPECT_EQ(window_text_cell(27, 7).colour, 7);
           EXPECT_EQ(row_text(18), "");  // slot 17 is empty
           EXPECT_EQ(row_from(24, 8), utf8("    149回     2分     (↓：次，  ０：終わり)"));
         },
         [&] { EXPECT_EQ(row_from(24, 8).find(utf8("    150回     3分")), 0u); }});
  EXPECT_TRUE(run(ShowClassUnitTotals));
  EXPECT_EQ(row_from(24, 41), utf8("０：終わり)"));
  EXPECT_EQ(window_text_cell(41, 24).colour, 2);
  expect_unit_back();
  expect_one_read_per_file();
  EXPECT_EQ(shared.UserNumber, 49);
}

TEST_F(Summaries, EveryScreenEndsOnZeroAtAnyPageWithTheHeadersUnitBack) {
  void (*const screens[])() = {ShowClassUnitTotals, ShowClassSummary, ShowGradeSummary,
                               ShowAllGradesSummary};
  for (auto screen : screens) {
    then("<Enter>");
    then("<Esc>");
    then("0");
    EXPECT_TRUE(run(screen));
    expect_unit_back();
    EXPECT_EQ(teacher.PageReply, "RETURN");
  }
  type("3<Enter>");
  then("<Down>");
  then("0");
  EXPECT_TRUE(run(ShowLearnerSummary));
  expect_unit_back();
}

TEST_F(Summaries, TheLearnerSummaryTakesOnlyALearnersNumber) {
  put("/pk/name.RF", names_file({{3, "さくら"}}));
  struct Case {
    const char* keys;
    bool shown;
  };
  const Case cases[] = {
      {"0<Enter>", false},
      {"<Esc>", false},
      {"50<Enter>0<Enter>", false},  // every entry no learner has starts the field afresh
      {"99<Enter>-5<Enter>*<Enter><Enter>0<Enter>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    reset_file_use();
    type(c.keys);
    EXPECT_TRUE(run(ShowLearnerSummary));
    EXPECT_TRUE(file_use().empty());
  }
}

TEST_F(Summaries, TheLearnerSummaryListsOneLearnerInEveryUnit) {
  put("/pk/name.RF", names_file({{3, "さくら"}}));
  unit("KA11", 50, {{3, runs(2, 1, 119)}, {4, runs(9, 9, 999)}});
  unit("SHIP31", 50, {{3, runs(0, 2, 61)}});  // slot 97: a grade-3 unit on the fifth page
  type("3<Enter>");
  pages({[&] {
           save_png("learner-summary");
           EXPECT_EQ(row_text(0), utf8("  <1年 1組> 学習者のNoは 3番  さくら"));
           EXPECT_EQ(row_from(1, 8), utf8("単元名          合格  学習  時間"));
           EXPECT_EQ(row_from(7, 2),
                     utf8("1年 たしざん(1)" + std::string(8, ' ') + "2回   3回   1分 さくら"));
           EXPECT_EQ(row_from(24, 8).find(utf8("   3回    1分")), 0u);
         },
         {},
         {},
         {},
         [&] {
           for (int row = 18; row <= 21; ++row) EXPECT_EQ(row_from(row, 2).find(utf8("5年 ")), 0u);
           EXPECT_EQ(row_from(18, 2).find(utf8("5年 (かた手かな1)      0回   2回   1分")), 0u);
           EXPECT_EQ(row_from(24, 8).find(utf8("   5回    3分")), 0u);  // 180 s in all
         }});
  EXPECT_TRUE(run(ShowLearnerSummary));
  expect_unit_back();
  expect_one_read_per_file();
}

TEST_F(Summaries, TheClassSummaryRoundsItsMinutesAndHours) {
  unit("KA11", 50, {{1, runs(1, 0, 100)}, {50, runs(9, 9, 999)}});  // record 50 is no learner's
  unit("SU10", 50, {{2, runs(0, 2, 1700)}, {3, unit_record(0, -1, -100, 0, 0)}});  // damaged
  pages({[&] {
           save_png("class-summary");
           EXPECT_EQ(row_text(0), utf8("    「1年 1組 学級集計」 1 年の学習"));
           EXPECT_EQ(cell(25, 0), "1");
           EXPECT_EQ(row_from(3, 2), utf8("10までのすう         2回     28分"));
           EXPECT_EQ(row_from(7, 2), utf8("たしざん(1)          1回      2分"));
           EXPECT_EQ(row_from(24, 0).find(utf8("累計     3回    30分   0.5時間")), 0u);
         },
         [&] {
           EXPECT_EQ(cell(25, 0), "2");
           EXPECT_EQ(row_from(24, 0).find(utf8("累計     3回    30分   0.5時間")), 0u);
         }});
  EXPECT_TRUE(run(ShowClassSummary));
  expect_unit_back();
  expect_one_read_per_file();
}

TEST_F(Summaries, TheGradeSummaryShowsWholeHoursPerClassUpToTheFirstMissingBlock) {
  // KA11 holds the blocks of classes 1 to 3 (grade 1): 3599 s in class 1, 1801 s in class 2.
  unit("KA11", 900, {{1, runs(1, 1, 3599)}, {300 + 7, runs(0, 3, 1801)}});
  unit("SU1000", 300 + 48, {{1, runs(0, 1, 0)}});  // class 2's block is cut before learner 49
  pages({[&] {
           save_png("grade-summary");
           EXPECT_EQ(row_from(0, 5), utf8(" < 1年生 >"));
           EXPECT_EQ(row_text(1), utf8(" 1年の学習  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 "
                                       "17 18 19 20組"));
           EXPECT_EQ(row_text(7), utf8("たしざん(1  0  0  0"));
           EXPECT_EQ(window_text_cell(12, 7).colour, 6);
           EXPECT_EQ(window_text_cell(15, 7).colour, 5);
           // 5400 s: 90 minutes and 2 hours in the foot, which rounds.
           EXPECT_EQ(row_from(24, 0).find(utf8("        5回      90分    2時間")), 0u);
         },
         [&] {
           EXPECT_EQ(row_text(2), utf8("1000までの  0"));
           EXPECT_EQ(row_from(24, 0).find(utf8("        6回      90分    2時間")), 0u);
         }});
  EXPECT_TRUE(run(ShowGradeSummary));
  expect_unit_back();
  expect_one_read_per_file();
}

TEST_F(Summaries, TheSchoolSummaryShowsPassesAndWholeHoursPerGrade) {
  // Grade 1 of class 1 (records 1-50): 7199 s and 3 passes, of class 2 (301-350) 1 pass; grade 2
  // of class 1 (51-100): 10 failed runs, and its class 2 block is missing.
  unit("KA11", 350, {{1, runs(3, 0, 7199)}, {51, runs(0, 10, 0)}, {301, runs(1, 0, 0)}});
  pages({[&] {
    save_png("school-summary");
    EXPECT_EQ(row_from(0, 5), utf8(" < 全年生 >"));
    EXPECT_EQ(row_text(1),
              utf8(" 1年の学習         1年      2年      3年      4年      5年      6年"));
    EXPECT_EQ(row_text(2).find(utf8("いくつ            0  0")), 0u);
    EXPECT_EQ(row_text(7),
              utf8("たしざん(1)       4  1     0  0     0  0     0  0     0  0     0  0"));
    EXPECT_EQ(window_text_cell(18, 7).colour, 7);
    EXPECT_EQ(window_text_cell(21, 7).colour, 6);
    EXPECT_EQ(row_from(24, 0).find(utf8("       14回     120分    2時間")), 0u);
  }});
  EXPECT_TRUE(run(ShowAllGradesSummary));
  expect_unit_back();
  expect_one_read_per_file();
}

}  // namespace
}  // namespace pk
