// SYOSU53: every set played to a pass by a pupil who reads the questions, the point's moves a
// pupil may type with zeros, and a question given up.
#include <string>
#include <vector>

#include "tests/units/decimals/decimal_pupil.h"

namespace pk {
namespace {

using decimals::decimal_text;
using decimals::right_keys;
using decimals::worked_answer;

class Syosu53 : public decimals::DecimalUnitTest {
 protected:
  void SetUp() override {
    DecimalUnitTest::SetUp();
    prepare("SYOSU53");
  }
};

TEST_F(Syosu53, PrepareDescribesTheUnit) {
  expect_prepared(
      "   小  数 (5年生)",
      {"[1] 10倍, 100倍 --------", "[2] 1/10, 1/100 --------", "[3] 何倍すると ---------",
       "[4] 何分の1にすると ----", "[5] ×10, ÷100 の計算 -", "[6] 単位を かえる ------",
       "[7] □に 入る数 --------", "[8] 小数点を 2回 うつす"},
      "小  数 (5年生)");
}

TEST_F(Syosu53, EverySetPassesWhenEveryAnswerIsRight) { expect_every_set_passes(); }

TEST_F(Syosu53, NoSetAsksAQuestionTwice) { expect_no_question_twice(10); }

TEST_F(Syosu53, TwoMovesAreAskedAsAQuestionAndNeverUndoEachOther) {
  // Sets 29 to 32: "6.1の 10倍の数の 1/100は", never back to the number given, and never beyond
  // what the field holds (10000 times 12.5) or past the thousandths (1/10000 of 125).
  for (int sel = 29; sel <= 32; ++sel) {
    SCOPED_TRACE(sel);
    for (int play = 0; play < 8; ++play) {
      run_set(sel, [&](int column, int) {
        const std::string text = half_seen(2, 0, column);  // up to the field
        EXPECT_EQ(text.substr(text.find_last_not_of(' ') - 1, 2), "は") << text;
        const decimals::Decimal answer = shortest(worked_answer());
        EXPECT_FALSE(answer == decimals::read_text(text).numbers[0]) << text;
        EXPECT_LE(decimal_text(answer).size(), 6u) << text;
        EXPECT_LE(answer.places, 3) << text;
        return right_keys();
      });
      EXPECT_TEXT(shared.RunResult, kPassed);
    }
  }
}

TEST_F(Syosu53, MillimetresAreWholeAndTheirCentimetresHaveOnePlace) {
  // Set 23: "47mm は 何cm" is 4.7 cm, as a ruler reads it; never 0.89 mm.
  for (int play = 0; play < 4; ++play) {
    run_set(23, [&](int, int) {
      const std::string text = half_seen(2, 0, 40);
      EXPECT_EQ(shortest(decimals::read_text(text).numbers[0]).places, 0) << text;
      EXPECT_EQ(shortest(worked_answer()).places, 1) << text;
      return right_keys();
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
  }
}

TEST_F(Syosu53, AnswersWithLeadingOrTrailingZerosAreRight) {
  // Set 6: 1/100 of a number; the pupil writes it with a zero after it, and one before it where
  // the field has room ("00.450" for 0.45).
  run_set(6, [&](int, int) {
    const decimals::Decimal v = shortest(worked_answer());
    EXPECT_GT(v.places, 0);
    std::string keys = decimal_text(v) + "0";
    if (keys.size() < 6) keys = "0" + keys;  // as long as the field takes
    return keys + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Syosu53, AQuestionGivenUpFailsTheSet) {
  run_set(32, [&](int, int) { return std::string("1.1<Enter>"); });
  EXPECT_TEXT(shared.RunResult, kFailed);
}

}  // namespace
}  // namespace pk
