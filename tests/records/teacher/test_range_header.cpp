// The range header and the routines the teacher's screens share.
#include "platform/events.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class RangeHeader : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    teacher_screen();
  }
  static void at_slot(int slot, const char* learning_grade) {
    main_state.CurrentSlot = slot;
    main_state.CurrentSlotText = std::to_string(slot);
    main_state.LearningGrade = learning_grade;
    InitRangeHeader();
  }
};

TEST_F(RangeHeader, EditsAndRefusals) {
  const char* const kRight = "\x1c";
  const char* const kLeft = "\x1d";
  const char* const kUp = "\x1e";
  const char* const kDown = "\x1f";
  struct Case {
    int slot;              // CurrentSlot when the menu opens
    const char* learning;  // LearningGrade then
    const char* grade;     // ClassGrade then
    const char* klass;     // ClassNumber then
    std::vector<const char*> keys;
    int unit;   // HeaderUnit afterwards
    int field;  // HeaderField afterwards
    int current_slot;
    const char* code;
    const char* header;  // row 1 as the menu draws it next
    const char* mark;    // the refusal mark's cell, "" for none
  };
  const Case cases[] = {
      // Slot 100 gives position 20, slot 6 position 6; the unit steps within its block.
      {100,
       "5",
       "1",
       "1",
       {},
       20,
       4,
       100,
       "SHIP42",
       "  1年 1組  内容5年 [(かた手かなテスト)S]",
       ""},
      {26,
       "2",
       "1",
       "1",
       {kDown},
       7,
       4,
       27,
       "KA22",
       "  1年 1組  内容2年 [大きな数の足算KA22 ]",
       ""},
      // A new learning grade chooses no unit: the last slot of the block before.
      {6,
       "1",
       "1",
       "1",
       {kLeft, kDown},
       0,
       3,
       20,
       "-",
       "  1年 1組  内容2年 [--                 ]",
       ""},
      {81,
       "5",
       "1",
       "1",
       {kLeft, kDown},
       0,
       3,
       100,
       "SHIP42",
       "  1年 1組  内容6年 [(かた手かなテスト)S]",
       ""},
      {21,
       "2",
       "1",
       "1",
       {kLeft, kUp},
       0,
       3,
       0,
       "",
       "  1年 1組  内容1年 [                   ]",
       ""},
      {21,
       "2",
       "1",
       "1",
       {kLeft, kUp, kRight, kDown},
       1,
       4,
       1,
       "SU7",
       "  1年 1組  内容1年 [いくつSU7          ]",
       ""},
      // Refused: past an empty slot, past position 20 (no look-up beyond 120), below 1.
      {16,
       "1",
       "1",
       "1",
       {kDown},
       16,
       4,
       16,
       "M_NARU10",
       "  1年 1組  内容1年 [マス/10になるすうM_]",
       "26,2"},
      {120,
       "6",
       "1",
       "1",
       {kDown},
       20,
       4,
       120,
       "-",
       "  1年 1組  内容6年 [--                 ]",
       "26,2"},
      {1, "1", "1", "1", {kUp}, 1, 4, 1, "SU7", "  1年 1組  内容1年 [いくつSU7          ]", "26,0"},
      // Left at field 1 and Right at field 4 change nothing.
      {6,
       "1",
       "1",
       "1",
       {kLeft, kLeft, kLeft, kLeft},
       6,
       1,
       6,
       "KA11",
       "  1年 1組  内容1年 [たしざん(1)KA11    ]",
       ""},
      {6, "1", "1", "1", {kRight}, 6, 4, 6, "KA11", "  1年 1組  内容1年 [たしざん(1)KA11    ]", ""},
      // Grades 1 to 6 and classes 1 to 20; a class of 10 or more shows both digits.
      {6,
       "1",
       "1",
       "20",
       {kLeft, kLeft, kDown},
       6,
       2,
       6,
       "KA11",
       "  1年20組  内容1年 [たしざん(1)KA11    ]",
       "6,2"},
      {6,
       "1",
       "1",
       "1",
       {kLeft, kLeft, kUp},
       6,
       2,
       6,
       "KA11",
       "  1年 1組  内容1年 [たしざん(1)KA11    ]",
       "6,0"},
      {6,
       "1",
       "1",
       "9",
       {kLeft, kLeft, kDown},
       6,
       2,
       6,
       "KA11",
       "  1年10組  内容1年 [たしざん(1)KA11    ]",
       ""},
      {6,
       "1",
       "6",
       "1",
       {kLeft, kLeft, kLeft, kDown},
       6,
       1,
       6,
       "KA11",
       "  6年 1組  内容1年 [たしざん(1)KA11    ]",
       "2,2"},
      {6,
       "1",
       "1",
       "1",
       {kLeft, kLeft, kLeft, kUp},
       6,
       1,
       6,
       "KA11",
       "  1年 1組  内容1年 [たしざん(1)KA11    ]",
       "2,0"},
      {6,
       "1",
       "6",
       "1",
       {kLeft, kLeft, kLeft, kUp},
       6,
       1,
       6,
       "KA11",
       "  5年 1組  内容1年 [たしざん(1)KA11    ]",
       ""},
      {6,
       "6",
       "1",
       "1",
       {kLeft, kDown},
       6,
       3,
       6,
       "KA11",
       "  1年 1組  内容6年 [たしざん(1)KA11    ]",
       "16,2"},
      // Other keys change nothing.
      {6,
       "1",
       "1",
       "1",
       {"5", "\x1b", "a"},
       6,
       4,
       6,
       "KA11",
       "  1年 1組  内容1年 [たしざん(1)KA11    ]",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.keys.size()));
    main_state.ClassGrade = c.grade;
    main_state.ClassNumber = c.klass;
    at_slot(c.slot, c.learning);
    set_colour(7, 1);
    clear_screen();
    for (const char* key : c.keys) EditRangeHeader(key);
    EXPECT_EQ(teacher.HeaderUnit, c.unit);
    EXPECT_EQ(teacher.HeaderField, c.field);
    EXPECT_EQ(main_state.CurrentSlot, c.current_slot);
    EXPECT_EQ(main_state.CurrentSlotText, std::to_string(c.current_slot));
    EXPECT_EQ(main_state.CurrentCode, c.code);
    const std::string mark = c.mark;
    if (!mark.empty()) {
      const int column = std::stoi(mark), row = std::stoi(mark.substr(mark.find(',') + 1));
      EXPECT_EQ(cell(column, row), utf8("－"));
    }
    clear_screen();
    PrintRangeHeaderLine(to_number(main_state.ClassNumber));
    EXPECT_EQ(row_text(1), utf8(c.header));
  }
  save_png("range-header");
}

TEST_F(RangeHeader, TheMainProgramsValuesAreWrittenAtOnce) {
  EditRangeHeader("\x1d");  // to the learning grade
  EditRangeHeader("\x1f");
  EXPECT_EQ(main_state.LearningGrade, "2");
  EditRangeHeader("\x1d");
  EditRangeHeader("\x1f");
  EXPECT_EQ(main_state.ClassNumber, "2");
  EXPECT_EQ(teacher.HeaderClass, 2);
  EditRangeHeader("\x1d");
  EditRangeHeader("\x1f");
  EXPECT_EQ(main_state.ClassGrade, "2");
  // A screen that sets the class itself leaves the header's copy, which the next step starts from.
  main_state.ClassNumber = "7";
  EditRangeHeader("\x1c");
  EditRangeHeader("\x1f");
  EXPECT_EQ(main_state.ClassNumber, "3");
}

class Routines : public TeacherTest {};

TEST_F(Routines, NamesCountsThePagePromptAndTheKeptUnit) {
  const struct {
    std::string record;
    int learner;
    const char* shown;
  } names[] = {
      {name_record(""), 7, "7番さん"},           {name_record("  たろう "), 7, "たろう"},
      {name_record("　はなこ　"), 12, "はなこ"},  // full-width blanks too
      {std::string(20, '\0'), 49, "49番さん"},    // a record past the end of the file
      {std::string(2, '\0') + "ab", 3, "ab"},     // one cut short
  };
  for (const auto& n : names) {
    shared.UserNumber = static_cast<int16_t>(n.learner);
    ReadLearnerName(n.record);
    EXPECT_EQ(utf8(teacher.DisplayName), utf8(n.shown));
  }
  const struct {
    int pass_and_fail;
    int seconds;
    int passes, failures, shown_seconds;
  } counts[] = {
      {0, 0, 0, 0, 0},
      {32765, 100, 32, 765, 100},
      {2001, 32767, 2, 1, 32767},
      {-1, -5, 0, 0, 0},  // a damaged record: counts held to their fields' ranges
  };
  for (const auto& c : counts) {
    SCOPED_TRACE(c.pass_and_fail);
    const std::string r = unit_record(0, c.pass_and_fail, c.seconds, 0, 0);
    DecodeCounts(r);
    EXPECT_EQ(teacher.RecordPasses, c.passes);
    EXPECT_EQ(teacher.RecordFailures, c.failures);
    EXPECT_EQ(teacher.RecordSeconds, c.shown_seconds);
    SplitPassAndFail(r);
    EXPECT_EQ(record_state.PassCount, c.passes);
    EXPECT_EQ(record_state.FailCount, c.failures);
    EXPECT_EQ(teacher.SplitSeconds, c.shown_seconds);
  }
  // Only "0" ends a listing.
  teacher_screen();
  const struct {
    const char* key;
    const char* reply;
  } pages[] = {{"0", "RETURN"}, {"<Enter>", ""}, {"<Esc>", ""}, {"<Down>", ""}, {"5", ""}};
  for (const auto& p : pages) {
    type(p.key);
    AskNextPage();
    EXPECT_EQ(teacher.PageReply, p.reply) << p.key;
  }
  EXPECT_EQ(row_from(24, 30), utf8("(↓：次，  ０：終わり)"));
  EXPECT_EQ(window_text_cell(30, 24).colour, 5);
  // The unit kept around a walk of the catalogue.
  main_state.CurrentSlot = 27;
  main_state.CurrentSlotText = "27";
  SaveCurrentUnit();
  main_state.CurrentSlot = 100;
  main_state.CurrentSlotText = "100";
  main_state.CurrentCode = "SHIP42";
  RestoreCurrentUnit();
  EXPECT_EQ(main_state.CurrentSlot, 27);
  EXPECT_EQ(main_state.CurrentSlotText, "27");
  EXPECT_EQ(main_state.CurrentCode, "KA22");
}

}  // namespace
}  // namespace pk
