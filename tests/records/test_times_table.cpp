// The times-table diagnosis (JYOU31.RF2), its sheets on screen and on paper, the personal-record
// screen; and the name change of code 88.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/events.h"
#include "platform/printer.h"
#include "tests/records/record_screens_fixture.h"

namespace pk {
namespace {

class TimesTable : public RecordScreensTest {
 protected:
  void SetUp() override {
    RecordScreensTest::SetUp();
    main_state.CurrentCode = "JYOU31";
    main_state.ClassGrade = "3";
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    set_print_notice([this](const std::string& pdf) { kept_pdf_ = pdf; });
  }
  void TearDown() override {
    set_print_notice(nullptr);
    RecordScreensTest::TearDown();
  }
  std::string file() { return bytes_of("/pk/RFn/JYOU31.RF2"); }
  // A record of the file: reserved 0, the passes, 96 digits.
  static std::string times_record(int passes, const std::string& digits) {
    std::string d = digits;
    d.resize(96, '0');
    return be({0, 0, (passes >> 8) & 0xFF, passes & 0xFF}) + d;
  }
  // Digits of a diagnosis: fact table x multiplier at its position.
  static std::string diagnosis(std::initializer_list<std::tuple<int, int, char>> facts) {
    std::string d(96, '0');
    for (const auto& [t, m, digit] : facts) d[(t - 2) * 10 + m - 1] = digit;
    return d;
  }
  std::string kept_pdf_;
};

// Grade 3 block of class 1: learner n is record 100 + n.
constexpr long kBlock = 100;

TEST_F(TimesTable, ALoadGrowsTheFileWithZeroRecords) {
  shared.UserNumber = 5;
  load_times_table_record();
  EXPECT_EQ(file().size(), (kBlock + 50) * 100);
  EXPECT_EQ(record(file(), kBlock + 5, 100), times_record(0, ""));
  EXPECT_EQ(shared.TimesTableDiagnosis, std::string(96, '0'));
  EXPECT_EQ(record_state.TimesTablePasses, 0);
}

TEST_F(TimesTable, ASaveWritesTheDigitsAndPassesOfALearner) {
  struct Case {
    int learner;
    int run_selection;
    bool written;
  };
  const Case cases[] = {{5, 4, true}, {6, 33, false}, {77, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.learner);
    shared.UserNumber = static_cast<int16_t>(c.learner);
    main_state.RunSelection = static_cast<int16_t>(c.run_selection);
    record_state.PassCount = 3;
    shared.TimesTableDiagnosis = diagnosis({{2, 1, '9'}, {9, 9, '4'}});
    save_times_table_record();
    if (c.written) {
      EXPECT_EQ(record(file(), kBlock + c.learner, 100),
                times_record(3, shared.TimesTableDiagnosis));
    } else if (c.learner < 50) {
      EXPECT_EQ(record(file(), kBlock + c.learner, 100), times_record(0, ""));
    }
  }
  // Nothing stays open: the next learner's load works, and reads back what was saved.
  shared.UserNumber = 5;
  shared.TimesTableDiagnosis.clear();
  load_times_table_record();
  EXPECT_EQ(shared.TimesTableDiagnosis, diagnosis({{2, 1, '9'}, {9, 9, '4'}}));
  EXPECT_EQ(record_state.TimesTablePasses, 3);
}

// The same learner at two workstations: what each run added since its load is kept.
TEST_F(TimesTable, ASaveAddsTheRunsDigitsToThoseStoredMeanwhile) {
  shared.UserNumber = 5;
  main_state.RunSelection = 4;
  std::string f = std::string(150 * 100, '\0');
  f.replace((kBlock + 5 - 1) * 100, 100, times_record(2, diagnosis({{2, 1, '3'}, {4, 4, '8'}})));
  put("/pk/RFn/JYOU31.RF2", f);
  load_times_table_record();
  // The other workstation's run: 2x1 two more, 9x9 one; this run: 2x1 two more, 3x3 one, 4x4
  // two (8 + 2 + 1 from the other is more than 9).
  f.replace((kBlock + 5 - 1) * 100, 100,
            times_record(3, diagnosis({{2, 1, '5'}, {9, 9, '1'}, {4, 4, '9'}})));
  put("/pk/RFn/JYOU31.RF2", f);
  shared.TimesTableDiagnosis = diagnosis({{2, 1, '5'}, {3, 3, '1'}, {4, 4, '9'}});
  record_state.PassCount = 4;
  save_times_table_record();
  const std::string merged = diagnosis({{2, 1, '7'}, {9, 9, '1'}, {3, 3, '1'}, {4, 4, '9'}});
  EXPECT_EQ(record(file(), kBlock + 5, 100), times_record(4, merged));
  EXPECT_EQ(shared.TimesTableDiagnosis, merged);
}

TEST_F(TimesTable, TheSheetColoursEachDigitByItsCount) {
  shared.UserNumber = 5;
  record_state.TimesTablePasses = 12;
  shared.TimesTableDiagnosis =
      diagnosis({{2, 1, '2'}, {3, 2, '3'}, {5, 9, '5'}, {9, 4, '6'}, {9, 9, '9'}});
  main_state.LearnerNames[5] = "はなこ";
  show_diagnosis_sheet();
  save_png("diagnosis-sheet");
  EXPECT_EQ(row_text(0), utf8("       === かけ算九九(しんだん) ==="));
  EXPECT_EQ(row_text(1), "          1  2  3  4  5  6  7  8  9");
  EXPECT_EQ(row_text(2), utf8("    2の段 2  0  0  0  0  0  0  0  0"));
  EXPECT_EQ(row_text(9), utf8("    9の段 0  0  0  6  0  0  0  0  9"));
  const struct {
    int column, row, colour;
  } digits[] = {{10, 2, 1}, {13, 3, 6}, {34, 5, 6}, {19, 9, 2}, {34, 9, 2}, {13, 2, 1}};
  for (const auto& d : digits)
    EXPECT_EQ(window_text_cell(d.column, d.row).colour, d.colour) << d.column << "," << d.row;
  // Learner and passes from column 4, "(" in column 29; the name centred on column 18.
  EXPECT_EQ(row_text(11), utf8("     5 番      [はなこ]      (12/32)"));
  EXPECT_EQ(window_text_cell(4, 11).colour, 5);
  main_state.LearnerNames[5].clear();
  show_diagnosis_sheet();
  EXPECT_EQ(window_text_cell(18, 11).text, "[");
  EXPECT_EQ(window_text_cell(19, 11).text, "]");
}

TEST_F(TimesTable, PrintingMakesOnePageAndRedrawsTheSheet) {
  shared.UserNumber = 7;
  record_state.TimesTablePasses = 20;
  shared.TimesTableDiagnosis = diagnosis({{7, 8, '7'}, {6, 7, '4'}, {8, 6, '1'}});
  main_state.LearnerNames[7] = "じろうくん";
  print_diagnosis_sheet();
  ASSERT_FALSE(kept_pdf_.empty());
  EXPECT_EQ(session.backend.requests.size(), 1u);
  EXPECT_NE(session.backend.requests[0].find("\"Sample\""), std::string::npos);
  const std::string info = root_ + "/pdfinfo.txt";
  ASSERT_EQ(run_tool({"pdfinfo", kept_pdf_}, info), 0);
  std::istringstream lines(read_host_file(info));
  std::string pages;
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("Pages:", 0) == 0) pages = l.substr(l.find_last_of(' ') + 1);
  EXPECT_EQ(pages, "1") << read_host_file(info);
  // The window is back in pixels, cleared to black.
  EXPECT_EQ(get_coordinate_mode(), 1);
  EXPECT_EQ(pixel(300, 300), 0);
  EXPECT_EQ(get_font_size(), 32);
  if (const char* dir = std::getenv("PK_TEST_PNG_DIR"))
    run_tool({"pdftoppm", "-png", "-r", "60", "-singlefile", kept_pdf_,
              std::string(dir) + "/records-diagnosis-page"});
}

TEST_F(TimesTable, ThePersonalRecordScreenShowsTheTypedLearner) {
  std::string f(150 * 100, '0');
  for (long k = 1; k <= 150; ++k) f.replace((k - 1) * 100, 100, times_record(0, ""));
  f.replace((kBlock + 8 - 1) * 100, 100, times_record(9, diagnosis({{4, 4, '8'}})));
  put("/pk/RFn/JYOU31.RF2", f);
  main_state.FieldUnitWord = " 番 ";
  type("8<Enter>");
  type("0<Enter>");
  show_personal_record();
  save_png("personal-record");
  EXPECT_EQ(shared.TypedText, "*START0");
  EXPECT_EQ(shared.UserNumber, 0);  // the number that ended the screen
  EXPECT_EQ(shared.TimesTableDiagnosis, diagnosis({{4, 4, '8'}}));  // learner 8's, shown last
  EXPECT_EQ(row_text(4), utf8("    4の段 0  0  0  8  0  0  0  0  0"));
  EXPECT_EQ(row_text(11).substr(4), utf8(" 8 番         []         ( 9/32)"));
  EXPECT_NE(row_text(10).find(utf8(" 番号は (0:中止  +:印刷)")), std::string::npos);
}

TEST_F(TimesTable, NumbersOutsideTheClassEndTheScreenWithoutReading) {
  for (const char* typed : {"-5<Enter>", "0<Enter>", "50<Enter>", "<Esc>", ".5<Enter>"}) {
    SCOPED_TRACE(typed);
    type(typed);
    show_personal_record();
    EXPECT_EQ(shared.TypedText, "*START0");
    EXPECT_EQ(file(), "(missing)");
    EXPECT_EQ(unit_file(), "(missing)");
  }
  // "+" before any number prints what is in memory, with the current number.
  shared.UserNumber = 0;
  shared.TimesTableDiagnosis = std::string(96, '1');
  type("+");
  type("<Enter>");
  type("0<Enter>");
  show_personal_record();
  EXPECT_FALSE(kept_pdf_.empty());
  EXPECT_EQ(row_text(2), utf8("    2の段 1  1  1  1  1  1  1  1  1"));
}

class NameChange : public RecordScreensTest {
 protected:
  // Keys for the dialog, which takes what arrives while it is open.
  void dialog(const std::string& key) { session.backend.queue_on_wait(key_event(key)); }
  // Clears the field (it starts with the stored name), then the text and OK.
  void answer(const std::string& cp932) {
    for (int i = 0; i < 20; ++i) dialog("\b");
    session.backend.queue_on_wait(text_event(cp932_to_utf8(cp932)));
    dialog("\r");
  }
};

TEST_F(NameChange, TheAnswerGivesTheNameAndTheExtraSeconds) {
  struct Case {
    const char* typed;  // as the input method commits it
    const char* name;
    int seconds;
  };
  const Case cases[] = {
      {"たろうくん+30", "たろうくん", 30},
      {"ab+30", "ab+30", 0},  // the "+" at byte 3 belongs to the name
      {"たろう+", "たろう", 0},
      {"はなこ＋４５", "はなこ", 45},  // full-width sign and digits
      {"タロウ", "ﾀﾛｳ", 0},            // full-width katakana is stored half-width
      {"ながいながいながいなまえ", "ながいながいながい", 0},
      {"", "", 0},
  };
  shared.UserNumber = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    answer(c.typed);
    change_learner_name();
    std::string expected = be({(c.seconds >> 8) & 0xFF, c.seconds & 0xFF}) + c.name;
    expected.resize(20, ' ');
    EXPECT_EQ(record(name_file(), 9, 20), expected);
    EXPECT_EQ(ime_mode(), 4);
  }
}

TEST_F(NameChange, CancelAndEveryoneStoreNothing) {
  shared.UserNumber = 9;
  answer("はなこ+10");
  change_learner_name();
  const std::string stored = name_file();
  dialog("\x1b");
  change_learner_name();
  EXPECT_EQ(name_file(), stored);
  EXPECT_EQ(record_state.ExtraSeconds, 10);
  // The dialog starts with the name trimmed; confirming it unchanged drops the extra seconds.
  dialog("\r");
  change_learner_name();
  EXPECT_EQ(record(name_file(), 9, 20).substr(0, 2), be({0, 0}));
  shared.UserNumber = 77;
  answer("みんな");
  change_learner_name();
  EXPECT_EQ(name_file().size(), stored.size());
  EXPECT_EQ(name_file().find("みんな"), std::string::npos);
}

}  // namespace
}  // namespace pk
