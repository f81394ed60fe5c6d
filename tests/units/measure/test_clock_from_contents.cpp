// The clock units as a pupil meets them in the whole program: the slot chosen from the contents
// of its grade, a learner and a set, the set played, and what follows it: the pass saved in the
// unit's record file, the screen of a failed set. The drill screen fills the markers white, as the
// program leaves its drawing colour when a unit is chosen.
#include <bitset>
#include <functional>
#include <string>

#include "tests/main/program_session.h"
#include "tests/units/measure/clock_test.h"

namespace pk {
namespace {

class ClockProgram : public ProgramTest {
 protected:
  // Runs the program to set `selection` of the unit in `slot` of `grade` for learner 5 and on to
  // the learner prompt after it; `pupil` answers every answer field of the run.
  int Play(int grade, int slot, int selection, const std::function<std::string(int, int)>& pupil) {
    mkdirs("/c/pk/box");
    put("/c/pk/menu.ini", settings_file(grade, slot));
    for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"})
      put(std::string("/c/pk/box/") + name,
          bytes_of("/../../" + std::string(PK_WAVE_DIR) + "/" + name));
    keys("0");
    keys("<Enter>");
    keys("5<Enter>");
    keys(std::to_string(selection) + "<Enter>");
    return run_entry(program_main, [this, pupil] {
      if (session_->backend.has_scripted_input()) return;
      if (++idles_ > 200000) throw IdleStop{};
      for (int r = 0; r < 13; ++r) failed_screen_ |= row_has(r, 0, 40, "また がんばろう");
      int column = 0, row = 0;
      const bool field = open_field(column, row);
      const bool prompt = field && column == 31 && (row == 10 || row == 11);
      if (field && !prompt && batches_.empty()) {
        for (const InputEvent& e : script_keys(cp932_to_utf8(pupil(column, row))))
          session_->backend.queue(e);
        return;
      }
      if (!batches_.empty()) {
        type_next_batch();
      } else if (prompt) {
        throw IdleStop{};  // back at the learner prompt after the run
      }
    });
  }
  // Field i of learner 5's record in class 1 of `grade`.
  int Field(const std::string& code, int grade, int i) {
    const std::string bytes = bytes_of("/c/pk/RFn/" + code + ".RF");
    const size_t at = static_cast<size_t>((grade - 1) * 50 + 5 - 1) * 10;
    if (bytes.size() < at + 10) return -1;
    return static_cast<int16_t>((static_cast<unsigned char>(bytes[at + 2 * i]) << 8) |
                                static_cast<unsigned char>(bytes[at + 2 * i + 1]));
  }

  bool failed_screen_ = false;
  int idles_ = 0;
};

TEST_F(ClockProgram, TokeiOneSetOnePassesAndIsSaved) {
  int tries = 0;
  bool marker_looked = false;
  EXPECT_EQ(Play(1, 11, 1,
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
  EXPECT_EQ(main_state.CurrentCode, "TOKEI1");
  EXPECT_EQ(tries, 7);
  EXPECT_EQ(Field("TOKEI1", 1, 1), 1000);  // one pass, no failure
  const int marks = (Field("TOKEI1", 1, 3) & 0xFFFF) << 16 | (Field("TOKEI1", 1, 4) & 0xFFFF);
  EXPECT_EQ(std::bitset<32>(static_cast<unsigned>(marks)).count(), 1u);
  EXPECT_FALSE(failed_screen_);
}

TEST_F(ClockProgram, TokeiTwoFailsOnThreeWrongHours) {
  int tries = 0;
  EXPECT_EQ(Play(2, 29, 1,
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
    EXPECT_EQ(Play(3, 43, selection,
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
