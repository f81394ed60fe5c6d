// SYOSU41: every set played to a pass by a pupil who reads the questions, the answers a pupil
// may type (a second point, trailing zeros), misses, time and Esc, the number line, and learner
// 77's fixed values.
#include <string>
#include <vector>

#include "tests/units/decimals/decimal_pupil.h"

namespace pk {
namespace {

using decimals::decimal_text;
using decimals::right_keys;
using decimals::worked_answer;

class Syosu41 : public decimals::DecimalUnitTest {
 protected:
  void SetUp() override {
    DecimalUnitTest::SetUp();
    prepare("SYOSU41");
  }
};

TEST_F(Syosu41, PrepareDescribesTheUnit) {
  expect_prepared(
      "   小    数　　(1)",
      {"[1] 0.1が いくつ -------", "[2] 小数の しくみ ------", "[3] 数 直 線 -----------",
       "[4] 大きさ くらべ ------", "[5] たし算 -------------", "[6] ひき算 -------------",
       "[7] L と dL ------------", "[8] □に 入る数 --------"},
      "小   数");
}

TEST_F(Syosu41, EverySetPassesWhenEveryAnswerIsRight) { expect_every_set_passes(); }

TEST_F(Syosu41, NoSetAsksAQuestionTwice) { expect_no_question_twice(10); }

TEST_F(Syosu41, ATextThatIsNoDecimalIsNoAnswerAndTrailingZerosAreRight) {
  // Set 17: 0.a + 0.b. The first question is typed with a second point, then a lone point, then
  // the sum with a trailing zero; every later one as it is.
  int asked = 0;
  run_set(17, [&](int, int) {
    ++asked;
    if (asked == 1) return std::string("0.3.5<Enter>");
    if (asked == 2) return std::string(".<Enter>");
    EXPECT_TEXT(seen(0, 30, 10), "");  // no miss so far
    if (asked == 3) {
      const decimals::Decimal v = shortest(worked_answer());
      return decimal_text(v) + (v.places > 0 ? "0" : ".0") + "<Enter>";
    }
    return right_keys();
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(fields, 5 + 2);
}

TEST_F(Syosu41, ThreeMissesGiveTheQuestionUpAndFailTheSet) {
  std::vector<std::string> hints;
  run_set(21, [&](int, int) {
    hints.push_back(seen(0, 30, 10));
    return std::string("9<Enter>");
  });
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(questions, (std::vector<int>{1}));
  ASSERT_EQ(hints.size(), 3u);
  EXPECT_TEXT(hints[1], "大きい");
}

TEST_F(Syosu41, ComparingAnswersAMissWithOnceMore) {
  // Set 13: the smaller of the two typed; the hint is not "大きい" / "小さい".
  run_set(13, [&](int, int) {
    if (shared.MissCount == 1) {
      EXPECT_TEXT(seen(0, 30, 10), std::string("もう") + "いちど");
      return std::string("<Esc>");
    }
    const auto r = decimals::read_text(half_seen(2, 0, 40));
    return decimal_text(decimals::compare(r.numbers[0], r.numbers[1]) < 0 ? r.numbers[0]
                                                                          : r.numbers[1]) +
           "<Enter>";
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Syosu41, TheTimeLimitEndsTheSetAtTheNextQuestion) {
  run_set(5, [&](int, int) { return after(11, right_keys()); }, {.time_limit = 10});
  expect_time_up();
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

TEST_F(Syosu41, TheNumberLineMarksTheValueAskedAndAWrongAnswer) {
  // Set 9: 0 to 1 in tenths from x 40 to 600; the marker's tip above the line at the value.
  int wrong = 0;  // in tenths
  Extent attempt;
  run_set(9, [&](int, int) {
    if (shared.MissCount == 1) {
      attempt = extent_of(11, 20, 290, 600, 40);
      return std::string("<Esc>");
    }
    const decimals::Decimal v = worked_answer();
    const Extent marker = extent_of(13, 20, 230, 600, 40);
    EXPECT_NEAR((marker.x0 + marker.x1) / 2.0, 40 + 56 * v.units, 1);
    EXPECT_EQ(marker.y1, 264);
    EXPECT_TEXT(half_seen(9, 2, 1), "0");
    EXPECT_TEXT(half_seen(9, 37, 1), "1");
    shot("syosu41_line");
    wrong = v.units == 1 ? 9 : 1;
    return "0." + std::to_string(wrong) + "<Enter>";
  });
  // The wrong value outlined under the line in the colour of the first try.
  ASSERT_TRUE(attempt.found);
  EXPECT_NEAR((attempt.x0 + attempt.x1) / 2.0, 40 + 56 * wrong, 1);
  EXPECT_EQ(attempt.y0, 296);
}

TEST_F(Syosu41, LearnerSeventySevenSeesTheSameValuesOnTheLineEveryTime) {
  shared.UserNumber = 77;
  const auto values_of = [&](int sel) {
    std::vector<std::string> seen_values;
    run_set(sel, [&](int, int) {
      seen_values.push_back(decimal_text(worked_answer()));
      return right_keys();
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    return seen_values;
  };
  EXPECT_EQ(values_of(9), (std::vector<std::string>{"0.3", "0.7", "0.5", "0.1", "0.9"}));
  EXPECT_EQ(values_of(11), (std::vector<std::string>{"2.4", "5.7", "3.1", "7.6", "1.9", "8.3"}));
  EXPECT_EQ(values_of(12), (std::vector<std::string>{"2.4", "0.7", "1.6", "2.9", "1.2", "0.5"}));
  reset_random(99);
  EXPECT_EQ(values_of(10), (std::vector<std::string>{"1.3", "0.6", "1.8", "1.1", "0.4"}));
  // A learner of the class gets drawn values.
  shared.UserNumber = 5;
  EXPECT_NE(values_of(9), (std::vector<std::string>{"0.3", "0.7", "0.5", "0.1", "0.9"}));
}

}  // namespace
}  // namespace pk
