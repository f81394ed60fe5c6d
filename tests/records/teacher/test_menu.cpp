// The auxiliary menu: its password, the teacher's screen it opens and gives back, its columns.
#include "platform/events.h"
#include "records/teacher_settings.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class Menu : public TeacherTest {};

// The password is judged once all its keys are in: a right first key tells nothing, every wrong
// password costs the same three seconds, and "0" gives up at once at any key.
TEST_F(Menu, AWrongPasswordIsJudgedWholeCostsThreeSecondsAndChangesNothing) {
  session.backend.on_idle = nullptr;  // every case returns without waiting
  const struct {
    const char* keys;
    const char* left_waiting;  // what read_key gives afterwards
    bool wrong;                // counted, and paused for
  } cases[] = {
      {"87", "", true},    {"98", "", true},         {"9<Esc>7", "7", true}, {"<Enter>9", "", true},
      {"9<Up>", "", true}, {"０7", "", true},        {"0", "", false},       {"97", "", false},
      {"90", "", false},   {"<Down>07", "7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    teacher.GuardFailures = 0;
    type(c.keys);
    const int64_t before = session.clock.local_ms();
    if (std::string(c.keys) == "97") {
      // The right one: only the teacher's screen, which "0" leaves.
      type("0");
      RunAuxiliaryMenu();
      EXPECT_EQ(session.clock.local_ms() - before, 0);
      continue;
    }
    RunAuxiliaryMenu();
    EXPECT_EQ(session.clock.local_ms() - before, c.wrong ? 3000 : 0);
    EXPECT_EQ(teacher.GuardFailures, c.wrong ? 1 : 0);
    EXPECT_EQ(window().visible_width, 640);
    EXPECT_EQ(window().visible_height, 480);
    EXPECT_EQ(get_font_size(), 32);
    EXPECT_EQ(record_state.KeptFontSize, 0);
    EXPECT_EQ(row_text(5), utf8("       パスワードは？"));  // the grey entry screen stays
    EXPECT_EQ(pixel(600, 400), 1);
    EXPECT_EQ(read_key(), c.left_waiting);
    while (!read_key().empty()) {
    }
  }
  save_png("menu-guard");
}

// Three wrong passwords in a run keep the menu closed, the right one included, until the program
// starts again; the entry screen says so.
TEST_F(Menu, ThreeWrongPasswordsCloseTheMenuUntilTheProgramStartsAgain) {
  session.backend.on_idle = nullptr;
  for (const char* wrong : {"11", "79", "+-"}) {
    type(wrong);
    RunAuxiliaryMenu();
  }
  type("970");  // a "0" that would leave the teacher's screen at once
  RunAuxiliaryMenu();
  save_png("menu-guard-refused");
  EXPECT_EQ(window().visible_width, 640);
  EXPECT_EQ(row_text(5), utf8("       パスワードを ３回"));
  EXPECT_EQ(row_text(6), utf8("       まちがえました"));
  EXPECT_EQ(row_text(8), utf8("       次の起動まで使えません"));
  EXPECT_EQ(teacher.GuardFailures, 3);
}

TEST_F(Menu, TheTeacherFileSetsThePassword) {
  const struct {
    const char* line;
    const char* guard;
  } cases[] = {
      {"", "97"},
      {"aux_guard=ab", "ab"},
      {"aux_guard = *+ ", "*+"},
      {"aux_guard=5", "97"},
      {"aux_guard=123", "97"},
      {"aux_guard=50", "97"},
      {"aux_guard=5 ", "97"},
      {"aux_guard=a b", "97"},
      {"aux_guard=あ", "97"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parse_teacher_settings(c.line).AuxGuard, c.guard);
  }
  put("/pk/teacher.ini", "aux_guard=ab\r\n");
  type("97");
  EXPECT_TRUE(run(RunAuxiliaryMenu));
  EXPECT_EQ(window().visible_width, 640);
  type("ab");
  then("0", [&] { EXPECT_EQ(row_text(4), utf8(" [1] 学級 記録")); });
  EXPECT_TRUE(run(RunAuxiliaryMenu));
}

TEST_F(Menu, TheTeacherScreenAndLeavingIt) {
  type("97");
  then("", [&] {
    save_png("menu");
    EXPECT_EQ(window().visible_width, 800);
    EXPECT_EQ(window().visible_height, 600);
    EXPECT_EQ(get_font_size(), 16);
    EXPECT_EQ(record_state.KeptFontSize, 32);
    EXPECT_EQ(row_text(0), " " + std::string(39, '*'));
    EXPECT_EQ(row_text(1), utf8("  1年 1組  内容1年 [たしざん(1)KA11    ]"));
    EXPECT_EQ(cell(26, 2), utf8("↓"));
    EXPECT_EQ(cell(25, 2), "*");
    const char* items[] = {"[1] 学級 記録", "[2] 記録 集計", "[3] 記録 整理", "[4] 設定 表示",
                           "[0] 中    止"};
    for (int n = 0; n < 5; ++n) {
      EXPECT_EQ(row_text(4 + n), " " + utf8(items[n]));
      EXPECT_EQ(window_text_cell(1, 4 + n).colour, 5);
    }
    EXPECT_EQ(window_text_cell(2, 1).colour, 6);
    EXPECT_EQ(pixel(799, 599), 1);  // the whole 800 x 600 is grey
  });
  then("0");
  set_colour(6, 0);
  EXPECT_TRUE(run(RunAuxiliaryMenu));
  EXPECT_EQ(get_font_size(), 32);
  EXPECT_EQ(window().visible_width, 640);
  EXPECT_EQ(record_state.KeptFontSize, 0);
  EXPECT_EQ(window().text_colour, 6);
  EXPECT_EQ(window().background_colour, 0);
  // The record files' status lines show again on the pupils' screens.
  mkdir((root_ + "/pk/RFn").c_str(), 0777);
  open_unit_record_file();
  close_file();
  EXPECT_EQ(row_text(11), "RF open");
}

TEST_F(Menu, EachColumnListsItsEntriesAndOnlyItsDigitsOpenScreens) {
  // Column 2 under each first key, its colour, and whether the chosen entry is highlighted.
  const struct {
    const char* first;
    const char* entries[5];
    int background;
    bool highlighted;
  } columns[] = {
      {"1",
       {"(1) 表(秒正誤)", "(2) 表(各問題)", "(3) グラフ", "(4) 集計(時回)", "(0)  中   止"},
       1,
       false},
      {"2",
       {"(1) 個人 集計", "(2) 学級 集計", "(3) 学年 集計", "(4) 学校 集計", "(0) 中    止"},
       0,
       true},
      {"3", {"(1) 記録訂正", "(2) 記録消去", "(3) 名前記録", "(0) 中    止", ""}, 1, true},
      {"4", {"(1) Rec .txt", "(2) もくじ", "(3) 名  前", "(4) 基本・動作", "(0) 中  止"}, 1, true},
  };
  type("97");
  for (const auto& c : columns) {
    then(c.first, [] {});
    then("9", [&] {  // a digit no entry has: nothing opens
      SCOPED_TRACE(c.first);
      if (std::string(c.first) == "3") save_png("menu-column-3");
      EXPECT_EQ(window_text_cell(1, 3 + std::atoi(c.first)).colour, 13);  // its highlight
      for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(row_from(4 + n, 16), utf8(c.entries[n]));
        EXPECT_EQ(window_text_cell(16, 4 + n).colour, 6);
      }
      EXPECT_EQ(window().background_colour, c.background);
    });
  }
  // "3" then "4" highlights the stop line and opens nothing; third columns under "3".
  then("3");
  then("4", [&] { EXPECT_EQ(row_from(7, 16), utf8("(0) 中    止")); });
  then("3");
  then("2");
  then("9", [&] {
    save_png("menu-column-3-2");
    EXPECT_EQ(window_text_cell(16, 5).colour, 14);
    const char* entries[] = {"1:１単元分", "2:単元全部", "3:全 記 録", "0:中    止"};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(row_from(4 + n, 29), utf8(entries[n]));
    EXPECT_EQ(window_text_cell(29, 4).colour, 7);
  });
  then("3");
  then("3");
  then("<Esc>", [&] {
    const char* entries[] = {"1:txt→rf", "2:rf→txt", "3:名前消去", "0:中    止"};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(row_from(4 + n, 29), utf8(entries[n]));
  });
  // Back at the first column after every third-column key, Esc included.
  then("x", [&] { EXPECT_EQ(row_text(4), utf8(" [1] 学級 記録")); });
  then("<Esc>", [&] { EXPECT_EQ(row_text(4), utf8(" [1] 学級 記録")); });
  then("0", [&] { EXPECT_EQ(row_text(1), utf8("  1年 1組  内容1年 [たしざん(1)KA11    ]")); });
  EXPECT_TRUE(run(RunAuxiliaryMenu));
  EXPECT_EQ(main_state.CurrentCode, "KA11");
}

TEST_F(Menu, AnArrowBetweenTwoChoicesStepsTheHeaderOnce) {
  type("97");
  then("<Down>");  // at the first column
  then("1", [&] { EXPECT_EQ(row_text(1), utf8("  1年 1組  内容1年 [たしざん(2)KA12    ]")); });
  then("<Up>");  // at the second column: back to the first, and one step
  then("<Left>", [&] { EXPECT_EQ(row_text(1), utf8("  1年 1組  内容1年 [たしざん(1)KA11    ]")); });
  then("3", [&] { EXPECT_EQ(cell(16, 2), utf8("↓")); });
  then("2");
  then("<Down>");  // at the third column
  then("0", [&] {
    EXPECT_EQ(row_text(1), utf8("  1年 1組  内容2年 [--                 ]"));
    EXPECT_EQ(main_state.LearningGrade, "2");
  });
  EXPECT_TRUE(run(RunAuxiliaryMenu));
  EXPECT_EQ(main_state.CurrentSlot, 20);
  EXPECT_EQ(main_state.CurrentCode, "-");
}

TEST_F(Menu, TheNameListExchangeRunsInEitherDirection) {
  put("/pk/name.RF", names_file({{1, "さくら"}}));
  type("97");
  then("3");
  then("3");
  then("2");
  then("5<Enter>", [&] {
    EXPECT_EQ(record_state.NameListDirection, "-");
    EXPECT_EQ(row_text(1).find(utf8("に出力")) != std::string::npos, true) << row_text(1);
  });
  then("x");  // ends the pause after the export
  then("0");
  EXPECT_TRUE(run(RunAuxiliaryMenu));
  EXPECT_NE(bytes_of("/pk/name.txt").find("10101=さくら\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pk
