// The model unit TESTU run through the dispatch as the learning loop runs a unit: a set chosen,
// the run presets, RunUnit, and the results the loop reads. A scripted pupil reads each question
// off the screen and answers it (or not).
#include <cstdlib>
#include <functional>

#include "tests/drill_common/drill_fixture.h"
#include "main/dispatch.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "state/main_state.h"
#include "tests/drill_common/unit_run.h"

namespace pk {

void TESTUT();
void TESTUM();

namespace {

const std::string kEsc = "\x1b";

// What the pupil does at one wait of an answer field.
struct Reply {
  std::string keys;
  int after_seconds = 0;  // how long the pupil thinks first
};

class TestUnit : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    ClearTestUnits();
    AddTestUnit({"TESTU", TESTUT, TESTUM});
    prepare_unit("TESTU");
    shared.BestScore = 0;
  }

  // The question on row 2 as the pupil reads it ("12 ＋ 5 ＝"), and its sum.
  int right_answer() const {
    const std::string q = seen(2, 8, 12);
    const std::string plus_sign = "＋";
    const size_t plus = q.find(plus_sign);
    return std::atoi(q.substr(0, plus).c_str()) +
           std::atoi(q.substr(plus + plus_sign.size()).c_str());
  }
  // The header's question number ("[5]2/3" gives 2).
  int header_question() const { return question_number(seen(0, 1, 11)); }

  // Plays set `selection` as the learning loop starts a run, with the pupil answering every wait
  // of a field by `pupil(question number, right answer)`.
  void run_set(int selection, const std::function<Reply(int, int)>& pupil, int time_limit = 120) {
    preset_run(selection, time_limit);
    questions_seen.clear();
    session.backend.on_idle = [this, pupil] {
      if (session.backend.has_scripted_input()) return;  // the pupil is still thinking
      if (waits++ > 500) throw ScriptRanDry();
      const int q = header_question();
      if (questions_seen.empty() || questions_seen.back() != q) questions_seen.push_back(q);
      const Reply r = pupil(q, right_answer());
      if (r.after_seconds == 0) {
        type(r.keys);
      } else {
        type_at_second(r.after_seconds, r.keys);
      }
    };
    RunUnit();
  }

  static Reply right(int answer) { return {std::to_string(answer) + "<Enter>"}; }
  static Reply wrong(int answer) { return {std::to_string(answer + 1) + "<Enter>"}; }

  std::vector<int> questions_seen;
  int waits = 0;
};

TEST_F(TestUnit, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    ためしの たしざん");
  EXPECT_TEXT(shared.MenuLines[1], "[1] たしざん (1) -------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] もんだい (4) -------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "ためしの たしざん");
}

TEST_F(TestUnit, AllRightIsAPass) {
  run_set(2, [](int, int a) { return right(a); });
  EXPECT_EQ(questions_seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 11), "[2]4/4");
}

TEST_F(TestUnit, RightAtTheSecondTryStillPasses) {
  run_set(1, [](int, int a) { return shared.MissCount == 0 ? wrong(a) : right(a); });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(TestUnit, ThreeMissesShowTheAnswerAndFailTheSet) {
  int answer_of_two = 0;
  run_set(5, [&](int q, int a) {
    if (q != 2) return right(a);
    answer_of_two = a;
    return wrong(a);
  });
  EXPECT_EQ(questions_seen, (std::vector<int>{1, 2}));  // question 3 is not asked
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(seen(0, 30), "答は " + std::to_string(answer_of_two));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(TestUnit, MissesColourTheAnswerAndHint) {
  std::vector<int> colours_seen;
  run_set(1, [&](int q, int a) {
    colours_seen.push_back(static_cast<int>(shared.AnswerColour));
    if (q == 1 && shared.MissCount < 2) return Reply{"99<Enter>"};
    return right(a);
  });
  EXPECT_EQ(colours_seen.size(), 5u);
  EXPECT_EQ(std::vector<int>(colours_seen.begin(), colours_seen.begin() + 4),
            (std::vector<int>{5, 6, 3, 5}));  // cyan, yellow, magenta, then cyan for question 2
}

TEST_F(TestUnit, TimeRunsOutInAFieldAndTheNextHeadFails) {
  run_set(
      1,
      [](int q, int a) {
        return q == 1 ? Reply{right(a).keys, 11} : right(a);
      },
      10);
  EXPECT_EQ(questions_seen, (std::vector<int>{1}));
  EXPECT_TEXT(seen(0, 30), "時間です");
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "END9");
}

TEST_F(TestUnit, EscAtTheFirstQuestionBreaksTheRunOff) {
  run_set(3, [](int, int) { return Reply{"<Esc>"}; });
  EXPECT_EQ(shared.EndStatus, kEsc);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(TestUnit, BankSetsAskTheirBlock) {
  std::vector<int> sums;
  run_set(21, [&](int, int a) {
    sums.push_back(a);
    return right(a);
  });
  EXPECT_TEXT(seen(0, 1, 11), "[21]2/2");  // the block's "2,**" sets the count
  ASSERT_EQ(sums.size(), 2u);
  for (int s : sums) EXPECT_TRUE(s == 17 || s == 18 || s == 19) << s;
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(TestUnit, QuestionScreenStandsAtItsCells) {
  bool looked = false;
  run_set(6, [&](int, int a) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 0, 12), " [6]1/4");
      EXPECT_EQ(colour_at(1, 0), 5);
      EXPECT_TEXT(seen(1), "    " + std::string(32, '='));
      EXPECT_TEXT(seen(3), "    " + std::string(32, '='));
      EXPECT_TEXT(seen(2, 20, 3), "_");
      write_window_png(::testing::TempDir() + "testu_question.png");
    }
    return right(a);
  });
  EXPECT_TRUE(looked);
}

class Challenge : public TestUnit {
 protected:
  // The pupil answers every question right, one each `pace` seconds.
  void play(int pace) {
    run_set(33, [pace](int, int a) { return Reply{right(a).keys, pace}; });
  }
};

TEST_F(Challenge, MinuteOverRaisesTheBestScore) {
  shared.BestScore = 3;
  play(5);
  EXPECT_EQ(shared.BestScore, 12);
  EXPECT_EQ(shared.EndStatus, "RF0S");
  EXPECT_TEXT(seen(0, 26), "［時間です］");
  EXPECT_EQ(colour_at(26, 0), 2);
  EXPECT_EQ(shared.RunTimeLimit, 60);
}

TEST_F(Challenge, EqualScoreKeepsTheBestScore) {
  shared.BestScore = 12;
  play(5);
  EXPECT_EQ(shared.BestScore, 12);
  EXPECT_EQ(shared.EndStatus, "RF0S");
}

TEST_F(Challenge, EveryoneTogetherEndsWithoutARecord) {
  shared.UserNumber = 77;
  shared.BestScore = 3;
  play(5);
  EXPECT_EQ(shared.BestScore, 3);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 26), "［時間です］");
}

TEST_F(Challenge, MinuteEndingInAFieldEndsAtTheNextHead) {
  shared.BestScore = 1;
  run_set(33, [](int q, int a) { return Reply{right(a).keys, q < 3 ? 5 : 70}; });
  EXPECT_TEXT(shared.SessionMode, "終");  // set by SEC0 while the pupil sat in the field
  EXPECT_EQ(shared.BestScore, 3);
  EXPECT_EQ(shared.EndStatus, "RF0S");
}

TEST_F(Challenge, GoesOnAfterAQuestionGivenUp) {
  run_set(33, [](int q, int a) {
    return q == 1 ? Reply{wrong(a).keys, 1} : Reply{right(a).keys, 5};
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "RF0S");
  EXPECT_GT(shared.BestScore, 5);
}

TEST_F(Challenge, ScreenShowsTheRecordLineScoreAndCountdown) {
  shared.BestScore = 1;
  std::vector<std::string> lines;
  std::vector<int> score_colours;
  run_set(33, [&](int q, int a) {
    if (q <= 3) {
      lines.push_back(seen(1));
      score_colours.push_back(colour_at(29, 1));
    }
    if (q == 3) write_window_png(::testing::TempDir() + "testu_challenge.png");
    return Reply{right(a).keys, 5};
  });
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "    ［あなたのきろくは  1 → 0  ］");
  EXPECT_EQ(lines[2].rfind("    ［あなたのきろくは  1 → 2  ］", 0), 0u) << lines[2];
  EXPECT_EQ(colour_at(4, 1), 6);
  EXPECT_EQ(score_colours[0], 7);                     // 0 is not above the record
  EXPECT_EQ(score_colours[2], 3);                     // 2 is
  EXPECT_NE(lines[2].find("秒"), std::string::npos);  // the countdown at column 34
}

}  // namespace
}  // namespace pk
