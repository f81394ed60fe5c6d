// The three units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, a learner and a set entered, the set played to a pass, the record saved.
#include "tests/main/program_session.h"
#include "tests/units/decimals/decimal_pupil.h"

namespace pk {
namespace {

struct Slot {
  int grade, slot;
  const char* code;
  int selection;
};

class Slots : public ProgramTest {
 protected:
  // Plays: the grade entry, the contents, the learner and the set prompt take the four batches;
  // every answer field after them is the unit's, answered right.
  int Play(const Slot& s) {
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings_file(s.grade, s.slot));
    keys("0");
    keys("<Enter>");
    keys("5<Enter>");
    keys(std::to_string(s.selection) + "<Enter>");
    return run_entry(program_main, [this] {
      if (session_->backend.has_scripted_input()) return;
      if (++idles_ > 200000) throw IdleStop{};
      int column = 0, row = 0;
      const bool field = open_field(column, row);
      const bool prompt = field && column == 31 && (row == 10 || row == 11);
      if (field && !prompt && batches_.empty()) {
        ++answers_;
        for (const InputEvent& e : script_keys(cp932_to_utf8(decimals::right_keys())))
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

  int answers_ = 0;
  int idles_ = 0;
};

TEST_F(Slots, EachUnitRunsFromTheContentsAndSavesItsRecord) {
  const Slot slots[] = {{4, 71, "SYOSU41", 12}, {4, 72, "SYOSU42", 15}, {5, 83, "SYOSU53", 32}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.code);
    TearDown();
    SetUp();
    answers_ = 0;
    EXPECT_EQ(Play(s), -1);
    EXPECT_EQ(main_state.CurrentSlot, s.slot);
    EXPECT_EQ(main_state.CurrentCode, s.code);
    EXPECT_EQ(answers_, 6);
    EXPECT_EQ(cp932_to_utf8(shared.RunResult), cp932_to_utf8("合"));
    // Learner 5 of class 1: record (grade - 1) x 50 + 5 holds one pass and the set's mark.
    const std::string file = bytes_of("/c/pk/RFn/" + std::string(s.code) + ".RF");
    const size_t at = static_cast<size_t>((s.grade - 1) * 50 + 4) * 10;
    ASSERT_GE(file.size(), at + 10) << file.size();
    const auto field = [&](int i) {
      return static_cast<int16_t>((static_cast<unsigned char>(file[at + 2 * i]) << 8) |
                                  static_cast<unsigned char>(file[at + 2 * i + 1]));
    };
    EXPECT_EQ(field(1), 1000);  // one pass, no failure
    const int marks = (field(4) & 0xFFFF) | (field(3) & 0xFFFF) << 16;
    EXPECT_NE(marks, 0);
  }
}

}  // namespace
}  // namespace pk
