// The learning loop with the model unit TESTU: learner codes, the start screen, set codes, runs
// and their records, as a pupil meets them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "main/catalogue.h"
#include "main/dispatch.h"
#include "main/learning_loop.h"
#include "main/program.h"
#include "platform/events.h"
#include "records/record_screens.h"
#include "tests/main/program_session.h"

namespace pk {

void TESTUT();
void TESTUM();

namespace {

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

// What start-up leaves for the loop: class 1 of grade 1 (or as given), the model unit prepared.
int LoopEntry() {
  LoadCatalogue();
  set_window_size(639, 479);
  set_font_size(32);
  shared.RecordFolder = "c:\\pk";
  shared.ProgramFolder = "c:\\pk";
  main_state.CurrentCode = "TESTU";
  set_colour(7, 0, 15, 4);
  on_key_trap(1, HelpKeyHandler);
  key_trap_switch(1, 1);
  PrepareUnit();
  LearningLoop();
  return 0;
}

class Loop : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClearTestUnits();
    AddTestUnit({"TESTU", TESTUT, TESTUM});
    mkdirs("/c/pk");
    main_state.ClassGrade = "1";
    main_state.ClassNumber = "1";
    main_state.LearningGrade = "3";
    main_state.NameMode = "名前無";
  }
  void TearDown() override {
    ClearTestUnits();
    ProgramTest::TearDown();
  }
  // A question of TESTU is on the screen ("12 ＋ 5 ＝" on row 2): its sum, else -1.
  static int QuestionOnScreen() {
    const std::string q = window_text_row(2);
    const size_t plus = q.find("＋");
    if (plus == std::string::npos || q.find("＝") == std::string::npos) return -1;
    return std::atoi(q.substr(0, plus).c_str()) + std::atoi(q.substr(plus + 2).c_str());
  }
  // Runs the loop; at a question the pupil answers `answer(sum)`, at any other wait the next
  // batch of keys is typed.
  int RunLoop(std::function<std::string(int)> answer = [](int sum) {
    return std::to_string(sum) + "<Enter>";
  }) {
    return run_entry(LoopEntry, [this, answer] {
      if (session_->backend.has_scripted_input()) return;
      const int sum = QuestionOnScreen();
      if (sum >= 0) {
        if (++answers_ > 400) throw IdleStop{};
        for (const InputEvent& e : script_keys(cp932_to_utf8(answer(sum))))
          session_->backend.queue(e);
        return;
      }
      // The pupil types at a prompt (learner or set), and waits out the pauses in between.
      if (!AtPrompt()) {
        if (++idles_ > 100000) throw IdleStop{};
        return;
      }
      if (batches_.empty()) throw IdleStop{};
      type_next_batch();
    });
  }
  // The learner or set field (or the class record screen's) waits with its "_" mark (after a
  // code is taken the field shows the code and its word instead).
  static bool AtPrompt() {
    return window_text_cell(31, 10).text == "_" || window_text_cell(31, 11).text == "_" ||
           window_text_row(12).find('_') != std::string::npos;  // the class record screen
  }
  std::string UnitFile() { return bytes_of("/c/pk/RFn/TESTU.RF"); }
  static std::string Record(const std::string& bytes, long k) {
    return bytes.size() >= static_cast<size_t>(k) * 10 ? bytes.substr((k - 1) * 10, 10) : "";
  }
  static int Field(const std::string& record, int i) {
    return static_cast<int16_t>((static_cast<unsigned char>(record[2 * i]) << 8) |
                                static_cast<unsigned char>(record[2 * i + 1]));
  }
  int answers_ = 0;
  int idles_ = 0;
};

TEST_F(Loop, APassIsRecordedAndStarredAtTheNextVisit) {
  main_state.ClassGrade = "2";
  main_state.ClassNumber = "3";
  keys("3<Enter>");  // learner 3
  keys("5<Enter>");  // set 5
  keys("3<Enter>");  // after the run: learner 3 again
  EXPECT_EQ(RunLoop(), -1);
  // Set 5's cell (column 27, row 3) shows the star; its record sits at (3-1)*300+(2-1)*50+3.
  EXPECT_EQ(U(window_text_cell(27, 3).text), U("★"));
  const std::string rec = Record(UnitFile(), 653);
  ASSERT_EQ(rec.size(), 10u);
  EXPECT_EQ(Field(rec, 0), 0);                // level 0, best 0
  EXPECT_EQ(Field(rec, 1), 1000);             // one pass, no failure
  EXPECT_EQ(Field(rec, 4) & 0xFFFF, 0x0800);  // set 5: bit 11 of the low marks
  EXPECT_EQ(UnitFile().size(), 700u * 10);    // grown to the end of the grade block
}

TEST_F(Loop, AFailureRaisesTheLevelAndTheTimeLimit) {
  keys("4<Enter>");
  keys("2<Enter>");
  keys("4<Enter>");
  EXPECT_EQ(RunLoop([](int sum) { return std::to_string(sum + 1) + "<Enter>"; }), -1);
  const std::string rec = Record(UnitFile(), 4);
  EXPECT_EQ(Field(rec, 0), 5000);  // level 5
  EXPECT_EQ(Field(rec, 1), 1);     // one failure
  // (120 + 0) x (1 + 5/20) = 150 seconds, shown before " 秒 " on row 0.
  EXPECT_EQ(shared.RunTimeLimit, 150);
  EXPECT_NE(U(window_text_row(0)).find(U("150 秒")), std::string::npos) << U(window_text_row(0));
}

// Values no save writes (another program's, a damaged file's) give a time limit above 0 and
// inside 16 bits: no run times out at once.
TEST_F(Loop, DamagedRecordsGiveAnOrdinaryTimeLimit) {
  struct Case {
    int level_and_best, extra_seconds, limit;
  };
  const Case cases[] = {
      {-32000, 0, 120},       // level -32 would make it -72
      {0, -32768, 120},       // a name list imported with "+-32768"
      {25000, 32767, 32767},  // the most both hold
      {30999, 0, 270},        // level 30 is the top level 25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level_and_best);
    TearDown();
    SetUp();
    const auto be16 = [](int v) {
      return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
    };
    mkdirs("/c/pk/RFn");
    put("/c/pk/RFn/TESTU.RF",
        std::string(30, '\0') + be16(c.level_and_best) + std::string(8 + 46 * 10, '\0'));
    std::string names;
    for (int k = 1; k <= 50; ++k)
      names += (k == 4 ? be16(c.extra_seconds) : std::string(2, '\0')) + std::string(18, ' ');
    put("/c/pk/name.RF", names);
    keys("4<Enter>");
    EXPECT_EQ(RunLoop(), -1);
    EXPECT_EQ(shared.RunTimeLimit, c.limit);
  }
}

TEST_F(Loop, EveryoneWritesNoFile) {
  keys("77<Enter>");
  keys("5<Enter>");
  keys("77<Enter>");
  keys("6<Enter>");
  EXPECT_EQ(RunLoop(), -1);
  EXPECT_EQ(UnitFile(), "(missing)");
  EXPECT_EQ(bytes_of("/c/pk/name.RF"), "(missing)");
  EXPECT_EQ(U(main_state.DisplayName), U("みなさん"));
}

TEST_F(Loop, CodeFiftyFiveEndsAndZeroGoesBackToTheContents) {
  keys("55<Enter>");
  EXPECT_EQ(RunLoop(), 0);
  TearDown();
  SetUp();
  keys("0<Enter>");
  EXPECT_EQ(RunLoop(), 0);  // the loop returned to the contents step
  EXPECT_FALSE(main_state.PersonalMode);
}

// A learner number the prompt refuses (above 49) is wiped with its word, in kana and in kanji
// wording, and so is 66's after personal learning is taken: the field waits alone, and the number
// typed next prints on black.
TEST_F(Loop, ARefusedLearnerNumberLeavesNoWordBeside) {
  struct Case {
    const char* grade;
    const char* typed;
  };
  for (const Case& c : {Case{"1", "50<Enter>"}, Case{"3", "81<Enter>"}, Case{"3", "66<Enter>"}}) {
    SCOPED_TRACE(std::string(c.grade) + " " + c.typed);
    TearDown();
    SetUp();
    main_state.LearningGrade = c.grade;
    keys(c.typed);
    RunLoop();
    ASSERT_EQ(window_text_cell(31, 10).text, "_");
    EXPECT_EQ(U(window_text_row(10).substr(31)), "_");
    for (int x = 16 * 32; x < 640; ++x)
      for (int y = 330; y < 363; ++y) ASSERT_EQ(window().canvas.get(x, y), 0) << x << "," << y;
  }
}

TEST_F(Loop, SetCodesAtTheStartScreen) {
  struct Case {
    const char* typed;
    const char* row11_or_10;  // what the screen says back, "" when it goes on
    int row;
  };
  const Case cases[] = {
      {"40<Enter>", " えらべません", 11}, {"33<Enter>", "", 0},  // TESTU offers the challenge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TearDown();
    SetUp();
    keys("6<Enter>");
    keys(c.typed);
    RunLoop();
    if (*c.row11_or_10) {
      EXPECT_NE(window_text_row(c.row).find(c.row11_or_10), std::string::npos)
          << U(window_text_row(c.row));
    }
  }
  // A unit without the challenge refuses 33.
  TearDown();
  SetUp();
  keys("6<Enter>");
  keys("33<Enter>");
  run_entry(
      [] {
        LoadCatalogue();
        shared.RecordFolder = "c:\\pk";
        main_state.CurrentCode = "TESTU";
        PrepareUnit();
        shared.ChallengeMark.clear();
        LearningLoop();
        return 0;
      },
      [this] {
        if (batches_.empty()) throw IdleStop{};
        type_next_batch();
      });
  EXPECT_NE(window_text_row(11).find(" えらべません"), std::string::npos) << U(window_text_row(11));
}

TEST_F(Loop, PassedSetIsRefusedAndPersonalModeSkipsThePrompt) {
  keys("66<Enter>");  // personal learning
  keys("7<Enter>");   // learner 7
  keys("1<Enter>");   // set 1: a pass
  keys("1<Enter>");   // straight back at the start screen: set 1 is passed now
  EXPECT_EQ(RunLoop(), -1);
  EXPECT_TRUE(main_state.PersonalMode);
  EXPECT_EQ(shared.UserNumber, 7);
  EXPECT_NE(window_text_row(10).find("もう一度 選んでください"), std::string::npos)
      << U(window_text_row(10));
}

TEST_F(Loop, TeacherScreensLeavingAnotherUnitDoNotChangeTheUnitInUse) {
  set_auxiliary_menu([] { main_state.CurrentCode = "KA11"; });
  keys("99<Enter>");  // the class record screen
  keys("+-<Enter>");  // its entry to the teacher's menu, which leaves another unit's code
  keys("4<Enter>");
  keys("2<Enter>");
  keys("4<Enter>");
  EXPECT_EQ(RunLoop(), -1);
  set_auxiliary_menu(nullptr);
  EXPECT_EQ(main_state.CurrentCode, "TESTU");
  EXPECT_EQ(Field(Record(UnitFile(), 4), 1), 1000);  // the pass went into the unit's own file
  EXPECT_EQ(bytes_of("/c/pk/RFn/KA11.RF"), "(missing)");
}

TEST_F(Loop, HelpKeyOpensTheUnitsTopic) {
  keys("<F1>55<Enter>");
  EXPECT_EQ(RunLoop(), 0);
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0], "show_help \"c:\\pk\\help\\pk.hlp\" 2 \"" + U(shared.HelpKey) + "\"");
}

// Two workstations save different learners of one record file at the same moment.
TEST_F(Loop, TwoProcessesSavingOneFileLoseNoUpdate) {
  constexpr int kRounds = 200;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      // A workstation: nothing of the test framework runs on in this process.
      try {
        shared.RecordFolder = "c:\\pk";
        main_state.CurrentCode = "TESTU";
        shared.UserNumber = static_cast<int16_t>(c + 1);
        record_state.KeptFontSize = 16;  // no status texts
        for (int i = 1; i <= kRounds; ++i) {
          read_unit_record();
          main_state.ElapsedSeconds = 1;
          save_unit_record();
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "workstation %d: %s\n", c + 1, e.what());
        _exit(1);
      }
      _exit(0);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string file = UnitFile();
  for (int learner = 1; learner <= 2; ++learner) {
    EXPECT_EQ(Field(Record(file, learner), 2), kRounds) << "learner " << learner;
  }
}

}  // namespace
}  // namespace pk
