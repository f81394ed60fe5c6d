// The grade-1 sum units as a pupil meets them in the whole program: the slot chosen from the
// contents, learner 3, a set, and what the record file keeps of the run: a failure counted, or a
// challenge's best score, which the next start screen shows.
#include <string>
#include <vector>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/from_contents.h"

namespace pk {
namespace {

class SumsProgram : public FromContentsTest {
 protected:
  // Runs the program from the contents into the grade-1 `slot` and types the batches at its
  // prompts; at every open answer field of the unit the pupil gives the keys, which are typed
  // `think` seconds later.
  int Play(int slot, const Pupil& pupil, int think = 0) {
    return play({.slot = slot,
                 .sounds = true,
                 .pupil = pupil,
                 .asks = Asks::kQuestionField,
                 .think_seconds = think,
                 .at_wait = [this] {
                   if (at_prompt()) start_screens.push_back(StartScreen());
                 }});
  }
  static std::string StartScreen() {
    std::string s;
    for (int r = 1; r <= 10; ++r) s += seen(r) + "\n";
    return s;
  }
  // Learner 3's record of class 1, grade 1.
  LearnerRecord Record(const std::string& code) { return record_of(code, 1, 3); }
  // The numbers of the challenge entry left of its field.
  static std::vector<int> entry(int column, int row, int offset) {
    return list_question(column, row, offset);
  }

  std::vector<std::string> start_screens;  // what the start screen showed at each prompt
};

TEST_F(SumsProgram, Ka11ThreeMissesCountAFailure) {
  enter_set(3, "1");  // slot 6 chosen, learner 3, set 1
  keys("3<Enter>");   // learner 3 again after the run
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
  EXPECT_EQ(Record("KA11").passes_and_failures, 1);  // no pass, one failure
  EXPECT_EQ(Record("KA11").level_and_best, 5000);    // the time level up by 5
}

TEST_F(SumsProgram, Ka11ChallengeKeepsTheBestScore) {
  enter_set(3, "33");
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
  EXPECT_EQ(Record("KA11").level_and_best, score);   // the best score, the level as it was
  EXPECT_EQ(Record("KA11").passes_and_failures, 0);  // neither a pass nor a failure
  ASSERT_GE(start_screens.size(), 3u);
  EXPECT_NE(start_screens.back().find("33( " + std::to_string(score) + ")"), std::string::npos)
      << cp932_to_utf8(start_screens.back());
}

// KAGEN1's challenge: a minute over the first question, then 0 three times (0 is never right):
// a score of 0, no better than the best, ends "esc", a run broken off. A minute of right answers
// is a new best, on the next start screen.
TEST_F(SumsProgram, Kagen1ChallengeWithoutANewBestIsAFailure) {
  enter_set(3, "33");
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
  EXPECT_EQ(Record("KAGEN1").passes_and_failures, 1);  // one failure
  EXPECT_EQ(Record("KAGEN1").level_and_best, 5000);    // the level up by 5, no best
}

TEST_F(SumsProgram, Kagen1ChallengeOfRightAnswersIsANewBest) {
  enter_set(3, "33");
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
  EXPECT_EQ(Record("KAGEN1").level_and_best, score);
  EXPECT_EQ(Record("KAGEN1").passes_and_failures, 0);
  EXPECT_NE(start_screens.back().find("33( " + std::to_string(score) + ")"), std::string::npos)
      << cp932_to_utf8(start_screens.back());
}

}  // namespace
}  // namespace pk
