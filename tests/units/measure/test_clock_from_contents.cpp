// The clock units as a pupil meets them in the whole program: the slot chosen from the contents
// of its grade, a learner and a set, the set played, and what follows it: the pass saved in the
// unit's record file, the screen of a failed set. The drill screen fills the markers white, as the
// program leaves its drawing colour when a unit is chosen.
#include <string>

#include "tests/units/from_contents.h"
#include "tests/units/measure/clock_test.h"

namespace pk {
namespace {

class ClockProgram : public FromContentsTest {
 protected:
  // Runs the program to the slot's set for learner 5 and on to the learner prompt after it;
  // `pupil` answers every answer field of the run.
  int Play(const UnitSlot& s, const Pupil& pupil) {
    enter_set(5, std::to_string(s.set));
    return play(
        {.grade = s.grade, .slot = s.slot, .sounds = true, .pupil = pupil, .at_wait = [this] {
           for (int r = 0; r < 13; ++r) failed_screen_ |= row_has(r, 0, 40, "また がんばろう");
         }});
  }

  bool failed_screen_ = false;
};

TEST_F(ClockProgram, TokeiOneSetOnePassesAndIsSaved) {
  const UnitSlot tokei1 = {1, 11, "TOKEI1", 1};
  int tries = 0;
  bool marker_looked = false;
  EXPECT_EQ(Play(tokei1,
                 [&](int column, int row) {
                   EXPECT_EQ(column, 10);
                   EXPECT_EQ(row, 3);
                   if (++tries == 1) return std::string("12<Enter>");  // a miss first
                   if (tries == 2) {
                     // The first try's marker over 12: white inside its cyan edge.
                     marker_looked = true;
                     EXPECT_EQ(pixel(584, 360), 11);
                     EXPECT_EQ(pixel(584, 350), 15);
                     EXPECT_TEXT(seen(0, 1, 8), "[1]1/6");
                     EXPECT_TEXT(seen(3, 1, 6), "なんじ");
                   }
                   return keys_for(clock_time() / 60);
                 }),
            -1);
  EXPECT_TRUE(marker_looked);
  EXPECT_EQ(tries, 7);
  expect_saved_pass(tokei1);
  EXPECT_FALSE(failed_screen_);
}

TEST_F(ClockProgram, TokeiTwoFailsOnThreeWrongHours) {
  int tries = 0;
  EXPECT_EQ(Play({2, 29, "TOKEI2", 1},
                 [&](int, int) {
                   if (++tries == 1) {
                     EXPECT_TEXT(seen(3, 1, 6), "なん時");
                   }
                   return std::string("0<Enter>");
                 }),
            -1);
  EXPECT_EQ(main_state.CurrentCode, "TOKEI2");
  EXPECT_EQ(tries, 3);
  EXPECT_TRUE(failed_screen_);
}

TEST_F(ClockProgram, TokeiThreeShowsTheTimetableAndTheTimesLater) {
  for (int selection : {1, 29}) {
    SCOPED_TRACE(selection);
    TearDown();
    SetUp();
    bool looked = false;
    EXPECT_EQ(Play({3, 43, "TOKEI3", selection},
                   [&](int, int) {
                     if (!looked && selection == 1) {
                       EXPECT_TEXT(seen(5, 0, 12), "時こく表では");
                       EXPECT_TEXT(seen(7, 2, 2), "→");
                       EXPECT_TRUE(row_has(2, 0, 6, "ごぜん") || row_has(2, 0, 6, "ごご"));
                     }
                     if (!looked && selection == 29) {
                       EXPECT_TEXT(seen(6, 1, 6), "なん時");
                       EXPECT_GE(start_time_on_row_two(), 500);
                     }
                     looked = true;
                     return std::string("<Esc>");
                   }),
              -1);
    EXPECT_TRUE(looked);
    EXPECT_EQ(main_state.CurrentCode, "TOKEI3");
  }
}

}  // namespace
}  // namespace pk
