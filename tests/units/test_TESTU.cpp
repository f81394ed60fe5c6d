// The model unit TESTU run through the dispatch as the learning loop runs a unit: a set chosen,
// the run presets, RunUnit, and the results the loop reads. A scripted pupil reads each question
// off the screen and answers it (or not). Copy this file, with tests/units/unit_test.h, for the
// tests of a new unit.
#include <cstdlib>

#include "tests/units/unit_test.h"

namespace pk {

void TESTUT();
void TESTUM();

namespace {

const std::string kEsc = "\x1b";

class TestUnit : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    AddTestUnit({"TESTU", TESTUT, TESTUM});
    prepare("TESTU");
    shared.BestScore = 0;
  }

  // The question on row 2 as the pupil reads it ("12 ＋ 5 ＝"), and its sum.
  static int sum_seen() {
    const std::string q = seen(2, 8, 12);
    const std::string plus_sign = "＋";
    const size_t plus = q.find(plus_sign);
    return std::atoi(q.substr(0, plus).c_str()) +
           std::atoi(q.substr(plus + plus_sign.size()).c_str());
  }
  static std::string right() { return keys_for(sum_seen()); }
  static std::string wrong() { return keys_for(sum_seen() + 1); }
};

TEST_F(TestUnit, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    ためしの たしざん");
  EXPECT_TEXT(shared.MenuLines[1], "[1] たしざん (1) -------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] もんだい (4) -------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "ためしの たしざん");
}

TEST_F(TestUnit, AllRightIsAPass) {
  expect_pass({.selection = 2, .fields = 4}, [](int, int) { return right(); });
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 11), "[2]4/4");
}

TEST_F(TestUnit, RightAtTheSecondTryStillPasses) {
  run_set(1, [](int, int) { return shared.MissCount == 0 ? wrong() : right(); });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(TestUnit, ThreeMissesShowTheAnswerAndFailTheSet) {
  int answer_of_two = 0;
  run_set(5, [&](int, int) {
    if (header_question() != 2) return right();
    answer_of_two = sum_seen();
    return wrong();
  });
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));  // question 3 is not asked
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(seen(0, 30), "答は " + std::to_string(answer_of_two));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(TestUnit, MissesColourTheAnswerAndHint) {
  std::vector<int> colours_seen;
  run_set(1, [&](int, int) {
    colours_seen.push_back(static_cast<int>(shared.AnswerColour));
    if (header_question() == 1 && shared.MissCount < 2) return std::string("99<Enter>");
    return right();
  });
  EXPECT_EQ(colours_seen.size(), 5u);
  EXPECT_EQ(std::vector<int>(colours_seen.begin(), colours_seen.begin() + 4),
            (std::vector<int>{5, 6, 3, 5}));  // cyan, yellow, magenta, then cyan for question 2
}

TEST_F(TestUnit, TimeRunsOutInAFieldAndTheNextHeadFails) {
  run_set(1, [this](int, int) { return header_question() == 1 ? after(11, right()) : right(); },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(seen(0, 30), "時間です");
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "END9");
}

TEST_F(TestUnit, EscAtTheFirstQuestionBreaksTheRunOff) {
  run_set(3, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEsc);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(TestUnit, BankSetsAskTheirBlock) {
  std::vector<int> sums;
  run_set(21, [&](int, int) {
    sums.push_back(sum_seen());
    return right();
  });
  EXPECT_TEXT(seen(0, 1, 11), "[21]2/2");  // the block's "2,**" sets the count
  ASSERT_EQ(sums.size(), 2u);
  for (int s : sums) EXPECT_TRUE(s == 17 || s == 18 || s == 19) << s;
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(TestUnit, QuestionScreenStandsAtItsCells) {
  bool looked = false;
  run_set(6, [&](int column, int row) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 0, 12), " [6]1/4");
      EXPECT_EQ(colour_at(1, 0), 5);
      EXPECT_TEXT(seen(1), "    " + std::string(32, '='));
      EXPECT_TEXT(seen(3), "    " + std::string(32, '='));
      EXPECT_TEXT(seen(2, 20, 3), "_");
      EXPECT_EQ(column, 20);  // the field's cursor mark
      EXPECT_EQ(row, 2);
      shot("testu_question");
    }
    return right();
  });
  EXPECT_TRUE(looked);
}

class Challenge : public TestUnit {
 protected:
  // The pupil answers every question right, one each `pace` seconds.
  void play(int pace) {
    run_set(33, [this, pace](int, int) { return after(pace, right()); });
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
  run_set(33, [this](int, int) { return after(header_question() < 3 ? 5 : 70, right()); });
  EXPECT_TEXT(shared.SessionMode, "終");  // set by SEC0 while the pupil sat in the field
  EXPECT_EQ(shared.BestScore, 3);
  EXPECT_EQ(shared.EndStatus, "RF0S");
}

TEST_F(Challenge, GoesOnAfterAQuestionGivenUp) {
  run_set(33, [this](int, int) {
    return header_question() == 1 ? after(1, wrong()) : after(5, right());
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "RF0S");
  EXPECT_GT(shared.BestScore, 5);
}

TEST_F(Challenge, ScreenShowsTheRecordLineScoreAndCountdown) {
  shared.BestScore = 1;
  std::vector<std::string> lines;
  std::vector<int> score_colours;
  run_set(33, [&](int, int) {
    const int q = header_question();
    if (q <= 3) {
      lines.push_back(seen(1));
      score_colours.push_back(colour_at(29, 1));
    }
    if (q == 3) shot("testu_challenge");
    return after(5, right());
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
