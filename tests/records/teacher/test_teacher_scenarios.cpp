// The way a teacher reaches the auxiliary menu: the whole program from a fresh drive C, grade 1
// class 1, the contents' slot 6 (たしざん(1)), "99" at the learner prompt, the entry code at the
// class record screen, then the password.
#include <cstdlib>

#include "main/catalogue.h"
#include "tests/main/program_session.h"

namespace pk {
namespace {

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

class TeacherScenario : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    keys("<Enter>");   // the drill folder c:\pk
    keys("1<Enter>");  // grade 1
    keys("1<Enter>");  // class 1
    keys("<Down><Down><Down><Down><Down><Enter>");
    if (personal_mode()) keys("66<Enter>");
    keys("99<Enter>");
    keys("+-<Enter>");
  }
  virtual bool personal_mode() const { return false; }
  void png(const std::string& name) {
    const char* dir = std::getenv("PK_TEST_PNG_DIR");
    if (!dir) return;
    EXPECT_TRUE(write_window_png(std::string(dir) + "/teacher-scenario-" + name + ".png"));
  }
};

TEST_F(TeacherScenario, ThePasswordOpensTheTeachersScreenAndZeroGivesThePromptBack) {
  keys("97");
  keys("1");
  keys("1");
  keys("x");
  keys("0");
  int step = 0;
  EXPECT_EQ(run_entry(program_main,
                      [&] {
                        switch (step++) {
                          case 7:  // the menu
                            png("menu");
                            EXPECT_EQ(window().visible_width, 800);
                            EXPECT_EQ(window().visible_height, 600);
                            EXPECT_EQ(row(1), U("  1年 1組  内容1年 [たしざん(1)KA11    ]"));
                            EXPECT_EQ(U(window_text_cell(26, 2).text), U("↓"));
                            EXPECT_EQ(row(4), U(" [1] 学級 記録"));
                            EXPECT_EQ(row(8), U(" [0] 中    止"));
                            break;
                          case 8:
                            EXPECT_EQ(row(4), U(" [1] 学級 記録  (1) 表(秒正誤)"));
                            EXPECT_EQ(row(8), U(" [0] 中    止   (0)  中   止"));
                            break;
                          case 9:
                            png("class-time-table");
                            EXPECT_EQ(row(0), U("    ｢たしざん(1)｣           [KA11.RF]"));
                            EXPECT_EQ(row(2).find(U("1番さん ")), 0u);
                            EXPECT_NE(row(10).find(U("49番さん")), std::string::npos);
                            EXPECT_NE(row(15).find(U("合計    0回")), std::string::npos);
                            break;
                          case 11:  // back at the learner prompt
                            EXPECT_EQ(window().visible_width, 640);
                            EXPECT_EQ(get_font_size(), 32);
                            EXPECT_NE(row(10).find(U("ばんごうは")), std::string::npos) << row(10);
                            break;
                        }
                        if (batches_.empty()) throw IdleStop{};
                        type_next_batch();
                      }),
            -1);
  EXPECT_EQ(step, 12);
  EXPECT_EQ(main_state.CurrentCode, "KA11");
}

TEST_F(TeacherScenario, AWrongPasswordGivesThePromptBackWithoutTheTeachersScreen) {
  keys("87");
  bool seen_teacher_screen = false;
  int step = 0;
  run_entry(program_main, [&] {
    seen_teacher_screen = seen_teacher_screen || window().visible_width == 800;
    if (++step == 8) {
      EXPECT_EQ(window().visible_width, 640);
      EXPECT_EQ(get_font_size(), 32);
      EXPECT_NE(row(10).find(U("ばんごうは")), std::string::npos) << row(10);
    }
    if (batches_.empty()) throw IdleStop{};
    type_next_batch();
  });
  EXPECT_EQ(step, 8);
  EXPECT_FALSE(seen_teacher_screen);
}

// The same way after 66 at the learner prompt (personal mode).
class PersonalTeacherScenario : public TeacherScenario {
 protected:
  bool personal_mode() const override { return true; }
};

// The class time table walks the learners in UserNumber and leaves it at 49, the last; in
// personal mode the program then goes on to learner 49's start screen and set prompt, as it
// always has, where without 66 it asks for the learner.
TEST_F(PersonalTeacherScenario, AfterATeachersTableTheProgramGoesOnToLearner49) {
  for (const char* k : {"97", "1", "1", "x", "0"}) keys(k);
  int step = 0;
  run_entry(program_main, [&] {
    if (step++ == 12) {
      EXPECT_EQ(shared.UserNumber, 49);
      EXPECT_NE(row(0).find(U("[ ４９ばんさん ]")), std::string::npos) << row(0);
      EXPECT_NE(row(11).find(U("なんばん (0:もどる 88:名)")), std::string::npos) << row(11);
    }
    if (batches_.empty()) throw IdleStop{};
    type_next_batch();
  });
  EXPECT_EQ(step, 13);
}

// The correction's "*" and "5" mark every set of learner 1; the one-unit erasure moves the file
// into the backup folder; the learner then starts the unit from an empty record.
TEST_F(TeacherScenario, TheCorrectionAndTheErasureOfTheUnitThenAFreshStart) {
  for (const char* k : {"97", "3", "1", "*5", "3", "2", "1", "5", "4", "4", "x", "0", "1<Enter>"})
    keys(k);
  const std::string unit = root_ + "/c/pk/RFn/KA11.RF";
  const std::string backup = root_ + "/c/pk/RFnBack/KA11.RF";
  const std::string marked = std::string(6, '\0') + "\xff\xff\xff\xff";
  int step = 0;
  run_entry(program_main, [&] {
    switch (step++) {
      case 9:  // the correction
        png("record-correction");
        EXPECT_EQ(row(4).substr(row(4).size() - U("/:全て ｢0｣").size()), U("/:全て ｢0｣"));
        EXPECT_EQ(row(10), std::string(29, ' ') + U("0:中    止"));
        EXPECT_EQ(row(15).find(U("( 1)↓↑")), 0u);
        break;
      case 10:  // back at the menu: record 1 has every mark, the rest of the file is as it was
        EXPECT_EQ(read_host_file(unit), marked + std::string(490, '\0'));
        break;
      case 13:
        png("erasure-one-unit");
        break;
      case 14:
        EXPECT_EQ(read_host_file(backup), marked + std::string(490, '\0'));
        EXPECT_EQ(read_host_file(unit), "(missing)");
        break;
      case 16:  // the program's own settings file: its 23 lines on rows 1 to 23
        png("settings-file");
        for (int r = 1; r <= 23; ++r) EXPECT_GT(row(r).size(), 42u) << r;
        EXPECT_EQ(row(24), "");
        break;
      case 19:  // the start screen of learner 1
        png("fresh-start");
        for (int r = 0; r < 14; ++r) EXPECT_EQ(row(r).find(U("★")), std::string::npos) << r;
        break;
    }
    if (batches_.empty()) throw IdleStop{};
    type_next_batch();
  });
  EXPECT_EQ(step, 20);
  EXPECT_EQ(read_host_file(unit), std::string(500, '\0'));  // made again, empty
}

}  // namespace
}  // namespace pk
