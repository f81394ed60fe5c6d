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
       "[7] □に 入る数 --------", "[8] 2回 うつす ---------"},
      "小  数 (5年生)");
}

TEST_F(Syosu53, EverySetPassesWhenEveryAnswerIsRight) { expect_every_set_passes(); }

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
