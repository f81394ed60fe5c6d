// The five units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, a learner and a set entered, the set played to a pass, the record saved.
#include <map>

#include "tests/main/program_session.h"
#include "tests/units/numbers/pupils.h"

namespace pk {
namespace {

struct Slot {
  int grade, slot;
  const char* code;
  int selection;
};

class Slots : public ProgramTest {
 protected:
  // The right answer of the unit in play for the field at (column, row).
  std::string answer(const std::string& code, int column, int row) {
    if (code == "SU1000") return keys_for(su1000::answer(column, row, memo_));
    if (code == "SU10000") return keys_for(su10000::answer(column, row, memo_));
    if (code == "SU3") return su3::answer(column, row) + "<Enter>";
    if (code == "SU4") return su4::answer(column, row) + "<Enter>";
    return keys_for(gaisu4::answer(column, row));
  }

  // Plays: the grade entry, the contents, the learner and the set prompt take the four batches;
  // every answer field after them is the unit's, answered right.
  int Play(const Slot& s) {
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings_file(s.grade, s.slot));
    keys("0");
    keys("<Enter>");
    keys("5<Enter>");
    keys(std::to_string(s.selection) + "<Enter>");
    return run_entry(program_main, [this, s] {
      if (session_->backend.has_scripted_input()) return;
      if (++idles_ > 200000) throw IdleStop{};
      int column = 0, row = 0;
      const bool field = open_field(column, row);
      const bool prompt = field && column == 31 && (row == 10 || row == 11);
      if (field && !prompt && batches_.empty()) {
        ++answers_;
        for (const InputEvent& e : script_keys(cp932_to_utf8(answer(s.code, column, row))))
          session_->backend.queue(e);
        return;
      }
      // Before the run every wait takes the next batch; after it, only a prompt does.
      if (!batches_.empty()) {
        type_next_batch();
      } else if (prompt) {
        throw IdleStop{};  // back at the learner prompt after the run
      }
    });
  }

  std::map<int, int> memo_;
  int answers_ = 0;
  int idles_ = 0;
};

TEST_F(Slots, EachUnitRunsFromTheContentsAndSavesItsRecord) {
  const Slot slots[] = {{2, 21, "SU1000", 21},
                        {2, 26, "SU10000", 21},
                        {3, 45, "SU3", 25},
                        {4, 62, "SU4", 25},
                        {4, 63, "GAISU4", 5}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.code);
    TearDown();
    SetUp();
    memo_.clear();
    answers_ = 0;
    EXPECT_EQ(Play(s), -1);
    EXPECT_EQ(main_state.CurrentSlot, s.slot);
    EXPECT_EQ(main_state.CurrentCode, s.code);
    EXPECT_GT(answers_, 2);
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
