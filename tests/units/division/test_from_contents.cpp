// The division units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, learner 5 and a set entered, the set played to a pass, the record saved.
#include "tests/main/program_session.h"
#include "tests/units/division/division_test.h"
#include "tests/units/division/pupils.h"

namespace pk {
namespace {

struct Slot {
  int grade, slot;
  const char* code;
  int selection;
  bool one_key = false;  // the fields take one key, without Enter (the written division)
};

class DivisionSlots : public ProgramTest {
 protected:
  static long answer(const std::string& code, int column, int row) {
    if (code == "JYO31") return division_pupils::jyo31(column, row);
    if (code == "JYO41") return division_pupils::jyo41(column, row);
    if (code == "JYO32" || code == "JYO43") return board_digit_at(Estimate::None, column, row);
    if (code == "JYO44") return board_digit_at(Estimate::CoverOnes, column, row);
    if (code == "JYO4") return board_digit_at(Estimate::RoundDivisor, column, row);
    return division_pupils::jyo42(column, row);
  }

  // The grade entry, the contents, the learner and the set prompt take the four batches; every
  // answer field after them is the unit's, answered right; the learner prompt after the run ends
  // the play.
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
        const double v = static_cast<double>(answer(s.code, column, row));
        const std::string keys = s.one_key ? digits(v) : keys_for(v);
        for (const InputEvent& e : script_keys(cp932_to_utf8(keys))) session_->backend.queue(e);
        return;
      }
      if (!batches_.empty()) {
        type_next_batch();
      } else if (prompt) {
        throw IdleStop{};
      }
    });
  }

  int answers_ = 0;
  int idles_ = 0;
};

TEST_F(DivisionSlots, EachUnitRunsFromTheContentsAndSavesItsPass) {
  const Slot slots[] = {{3, 44, "JYO31", 7},        {4, 64, "JYO41", 24},
                        {4, 65, "JYO42", 21},       {3, 49, "JYO32", 26, true},
                        {4, 66, "JYO43", 23, true}, {4, 67, "JYO44", 25, true},
                        {4, 68, "JYO4", 14, true}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.code);
    TearDown();
    SetUp();
    answers_ = 0;
    EXPECT_EQ(Play(s), -1);
    EXPECT_EQ(main_state.CurrentCode, s.code);
    EXPECT_GT(answers_, 4);
    EXPECT_TEXT(shared.RunResult, "合");
    // Learner 5 of class 1: record (grade - 1) x 50 + 5 holds one pass and the set's mark.
    const std::string file = bytes_of("/c/pk/RFn/" + std::string(s.code) + ".RF");
    const size_t at = static_cast<size_t>((s.grade - 1) * 50 + 4) * 10;
    ASSERT_GE(file.size(), at + 10) << file.size();
    const auto field = [&](int i) {
      return static_cast<int16_t>((static_cast<unsigned char>(file[at + 2 * i]) << 8) |
                                  static_cast<unsigned char>(file[at + 2 * i + 1]));
    };
    EXPECT_EQ(field(1), 1000);  // one pass, no failure
    EXPECT_NE((field(4) & 0xFFFF) | (field(3) & 0xFFFF) << 16, 0);
  }
}

}  // namespace
}  // namespace pk
