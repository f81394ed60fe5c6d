// The grade-1 sum units as a pupil meets them in the whole program: the slot chosen from the
// contents, learner 3, a set, and what the record file keeps of the run: a failure counted, or a
// challenge's best score, which the next start screen shows.
#include <functional>
#include <string>
#include <vector>

#include "tests/main/program_session.h"
#include "tests/units/addsub/reading.h"
#include "tests/units/unit_test.h"

namespace pk {
namespace {

class SumsProgram : public ProgramTest {
 protected:
  // Runs the program from the contents into the grade-1 `slot` and types the batches at its
  // prompts; at every open answer field of the unit the pupil gives the keys, which are typed
  // `think` seconds later.
  int Play(int slot, const std::function<std::string(int, int)>& pupil, int think = 0) {
    mkdirs("/c/pk/box");
    put("/c/pk/menu.ini", settings_file(1, slot));
    for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"})
      put(std::string("/c/pk/box/") + name,
          bytes_of("/../../" + std::string(PK_WAVE_DIR) + "/" + name));
    bool started = false;
    int idles = 0;
    return run_entry(program_main, [&] {
      if (session_->backend.has_scripted_input()) return;
      int column = -1, row = -1;
      const bool prompt = AtPrompt();
      if (!prompt && header_question() > 0 && open_field(column, row)) {
        const int64_t at = session_->clock.local_ms() + think * 1000LL;
        for (InputEvent& e : script_keys(cp932_to_utf8(pupil(column, row))))
          session_->backend.queue_at(at, std::move(e));
      } else if (prompt || !started) {
        if (prompt) start_screens.push_back(StartScreen());
        started = true;
        if (batches_.empty()) throw IdleStop{};
        type_next_batch();
      } else if (++idles > 200000) {
        throw IdleStop{};
      }
    });
  }
  static bool AtPrompt() {
    return window_text_cell(31, 10).text == "_" || window_text_cell(31, 11).text == "_";
  }
  static std::string StartScreen() {
    std::string s;
    for (int r = 1; r <= 10; ++r) s += seen(r) + "\n";
    return s;
  }
  // Field i (0 to 4) of learner 3's record of class 1, grade 1: 0 the time level x 1000 + the
  // best score, 1 the passes x 1000 + the failures.
  int Field(const std::string& code, int i) {
    const std::string bytes = bytes_of("/c/pk/RFn/" + code + ".RF");
    if (bytes.size() < 30) return -1;
    return static_cast<int16_t>((static_cast<unsigned char>(bytes[20 + 2 * i]) << 8) |
                                static_cast<unsigned char>(bytes[21 + 2 * i]));
  }
  // The numbers of the challenge entry left of its field.
  static std::vector<int> entry(int column, int row, int offset) {
    return list_question(column, row, offset);
  }

  std::vector<std::string> start_screens;  // what the start screen showed at each prompt
};

TEST_F(SumsProgram, Ka11ThreeMissesCountAFailure) {
  keys("0<Enter>");  // past the grade, slot 6 highlighted
  keys("3<Enter>");  // learner 3
  keys("1<Enter>");  // set 1
  keys("3<Enter>");  // learner 3 again after the run
  int fields = 0;
  EXPECT_EQ(Play(6,
                 [&](int, int) {
                   ++fields;
                   return std::string("0<Enter>");
                 }),
            -1);
  EXPECT_EQ(main_state.CurrentCode, "KA11");
  EXPECT_EQ(fields, 3);
  ASSERT_GE(start_screens.size(), 2u);
  const std::string& start = start_screens.at(1);
  EXPECT_NE(start.find("「たしざん (1)」"), std::string::npos) << cp932_to_utf8(start);
  EXPECT_NE(start.find("[1] み ん な で   ------"), std::string::npos);
  EXPECT_NE(start.find("[8] れんしゅう(2) ------"), std::string::npos);
  EXPECT_NE(start.find("あなたに ちょうせん ---- 33"), std::string::npos);
  EXPECT_EQ(Field("KA11", 1), 1);     // no pass, one failure
  EXPECT_EQ(Field("KA11", 0), 5000);  // the time level up by 5
}

TEST_F(SumsProgram, Ka11ChallengeKeepsTheBestScore) {
  keys("0<Enter>");
  keys("3<Enter>");
  keys("33<Enter>");
  keys("3<Enter>");
  int score = 0;
  EXPECT_EQ(Play(
                6,
                [&](int column, int row) {
                  ++score;
                  const std::vector<int> v = entry(column, row, 8);
                  return keys_for(v.at(0) + v.at(1));
                },
                1),
            -1);
  EXPECT_GT(score, 30);
  EXPECT_EQ(Field("KA11", 0), score);  // the best score, the level as it was
  EXPECT_EQ(Field("KA11", 1), 0);      // neither a pass nor a failure
  ASSERT_GE(start_screens.size(), 3u);
  EXPECT_NE(start_screens.back().find("33( " + std::to_string(score) + ")"), std::string::npos)
      << cp932_to_utf8(start_screens.back());
}

// KAGEN1's challenge: a minute over the first question, then 0 three times (0 is never right):
// a score of 0, no better than the best, ends "esc", a run broken off. A minute of right answers
// is a new best, on the next start screen.
TEST_F(SumsProgram, Kagen1ChallengeWithoutANewBestIsAFailure) {
  keys("0<Enter>");
  keys("3<Enter>");
  keys("33<Enter>");
  keys("3<Enter>");
  int fields = 0;
  const auto pupil = [&](int, int) {
    if (++fields == 1) {
      const int64_t at = session_->clock.local_ms() + 61000;
      for (InputEvent& e : script_keys("0<Enter>")) session_->backend.queue_at(at, std::move(e));
      return std::string();
    }
    return std::string("0<Enter>");
  };
  EXPECT_EQ(Play(10, pupil), -1);
  EXPECT_EQ(main_state.CurrentCode, "KAGEN1");
  EXPECT_EQ(fields, 3);
  EXPECT_EQ(Field("KAGEN1", 1), 1);     // one failure
  EXPECT_EQ(Field("KAGEN1", 0), 5000);  // the level up by 5, no best
}

TEST_F(SumsProgram, Kagen1ChallengeOfRightAnswersIsANewBest) {
  keys("0<Enter>");
  keys("3<Enter>");
  keys("33<Enter>");
  keys("3<Enter>");
  int score = 0;
  EXPECT_EQ(Play(
                10,
                [&](int column, int row) {
                  ++score;
                  const std::vector<int> v = entry(column, row, 6);
                  const bool plus = pixel(16 * (column - 6) + 42, 33 * row + 13) == 15;
                  return keys_for(plus ? v.at(0) + v.at(1) : v.at(0) - v.at(1));
                },
                1),
            -1);
  EXPECT_GT(score, 30);
  EXPECT_EQ(Field("KAGEN1", 0), score);
  EXPECT_EQ(Field("KAGEN1", 1), 0);
  EXPECT_NE(start_screens.back().find("33( " + std::to_string(score) + ")"), std::string::npos)
      << cp932_to_utf8(start_screens.back());
}

}  // namespace
}  // namespace pk
