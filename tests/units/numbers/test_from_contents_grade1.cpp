// The grade-1 number units as a pupil meets them in the whole program: slot 1 to 5 chosen from
// the contents, a learner number, a set, every question answered from what the screen shows,
// and the pass saved in the unit's record file.
#include <bitset>
#include <cctype>
#include <cstdlib>
#include <functional>

#include "tests/main/program_session.h"
#include "tests/units/unit_test.h"

namespace pk {
namespace {

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

// Grade 1, class 1, the contents opening on `slot`; sounds from c:\pk\box.
std::string Settings(int slot) {
  std::string s = std::to_string(slot);
  s.resize(3, ' ');
  return "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n06番="
         "\r\n"
         "[動作設定]\r\n01個人名=るぴなさん\r\n02[学習年]=1\r\n03単元No=1  " +
         s + "21 41 61 81 101\r\n07目次[有,無,選]=目次有\r\n08名前[有,無]=名前無\r\n";
}

// What the pupil types at the open field (unit_test.h's Pupil), read off the screen.
// SU10 and SU7 set 1: the number of the question, with Enter or as one key.
const Pupil kCountInOrder = [](int, int) { return keys_for(header_question()); };
const Pupil kOneKeyInOrder = [](int, int) { return std::to_string(header_question()); };
// BAN1 set 25: five of six numbers counting up; the field's "_" stands in the missing one.
const Pupil kMissingNumber = [](int, int) {
  const std::string r = seen(4);
  int blank = 0, known = 0, value = 0;
  for (int i = 1; i <= 6; ++i) {
    const char c = r.size() > static_cast<size_t>(5 * i + 2) ? r[5 * i + 2] : ' ';
    if (c == '_') blank = i;
    if (isdigit(static_cast<unsigned char>(c))) {
      known = i;
      value = c - '0';
    }
  }
  return std::to_string(value + blank - known) + "<Enter>";
};
// SU100 set 1: the number of the block picture, off its tape (right edge at 10 + 6v).
const Pupil kTapeNumber = [](int, int) {
  int x = 639;
  while (x > 0 && pixel(x, 384) != 13) --x;
  return std::to_string((x - 10) / 6) + "<Enter>";
};
// IKUTU1 set 17: "5 は A と" and the other part typed.
const Pupil kOtherPart = [](int, int) {
  const std::vector<int> s = numbers_in(2, 6, 11);
  return std::to_string(s.at(0) - s.at(1)) + "<Enter>";
};

class NumbersProgram : public ProgramTest {
 protected:
  // Runs the program from the contents to one set of the slot's unit and back to the learner
  // prompt; the pupil answers every question.
  int Play(int slot, int set, const Pupil& pupil) {
    mkdirs("/c/pk/box");
    put("/c/pk/menu.ini", Settings(slot));
    for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"})
      put(std::string("/c/pk/box/") + name,
          bytes_of("/../../" + std::string(PK_WAVE_DIR) + "/" + name));
    keys("0<Enter>");                       // past the grade, the slot highlighted
    keys("3<Enter>");                       // learner 3
    keys(std::to_string(set) + "<Enter>");  // the set
    keys("3<Enter>");                       // after the run, learner 3 again
    // The pupil answers what the drill asks, types the next batch at the grade entry and at each
    // prompt, and waits out every other screen.
    bool started = false;
    return run_entry(program_main, [this, pupil, &started] {
      if (session_->backend.has_scripted_input()) return;
      const bool prompt = AtPrompt();
      const int q = prompt ? 0 : header_question();
      if (q > 0) {
        questions_.push_back(q);
        if (questions_.size() > 200) throw IdleStop{};
        int column = -1, row = -1;
        open_field(column, row);
        for (const InputEvent& e : script_keys(U(pupil(column, row)))) session_->backend.queue(e);
      } else if (prompt || !started) {
        started = true;
        if (batches_.empty()) throw IdleStop{};
        type_next_batch();
      } else if (++idles_ > 100000) {
        throw IdleStop{};
      }
    });
  }
  static bool AtPrompt() {
    return window_text_cell(31, 10).text == "_" || window_text_cell(31, 11).text == "_";
  }
  // Learner 3 of class 1, grade 1: record 3 of the unit's file, ten bytes of five fields.
  int Field(const std::string& code, int i) {
    const std::string bytes = bytes_of("/c/pk/RFn/" + code + ".RF");
    if (bytes.size() < 30) return -1;
    const std::string rec = bytes.substr(20, 10);
    return static_cast<int16_t>((static_cast<unsigned char>(rec[2 * i]) << 8) |
                                static_cast<unsigned char>(rec[2 * i + 1]));
  }

  std::vector<int> questions_;
  int idles_ = 0;
};

TEST_F(NumbersProgram, EachSlotRunsASetToASavedPass) {
  struct Case {
    int slot;
    const char* code;
    int set;
    Pupil pupil;
    int questions;
  };
  const Case cases[] = {
      {1, "SU7", 1, kOneKeyInOrder, 5},   {2, "SU10", 1, kCountInOrder, 5},
      {3, "BAN1", 25, kMissingNumber, 5}, {4, "SU100", 1, kTapeNumber, 9},
      {5, "IKUTU1", 17, kOtherPart, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    questions_.clear();
    EXPECT_EQ(Play(c.slot, c.set, c.pupil), -1);
    EXPECT_EQ(main_state.CurrentCode, c.code);
    EXPECT_EQ(static_cast<int>(questions_.size()), c.questions);
    EXPECT_EQ(questions_.back(), c.questions);
    EXPECT_EQ(Field(c.code, 1), 1000);  // one pass, no failure
    // The set's pass mark: one bit of the two mark words.
    const int marks = (Field(c.code, 3) & 0xFFFF) << 16 | (Field(c.code, 4) & 0xFFFF);
    EXPECT_EQ(std::bitset<32>(static_cast<unsigned>(marks)).count(), 1u);
    // Back at the learner prompt, with the start screen's title of the unit.
    EXPECT_TRUE(AtPrompt());
  }
}

}  // namespace
}  // namespace pk
