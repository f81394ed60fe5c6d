// SYOSU42: every set played to a pass by a pupil who reads the questions, the digits of the
// places asked, and a question given up.
#include <set>
#include <string>
#include <vector>

#include "tests/units/decimals/decimal_pupil.h"

namespace pk {
namespace {

using decimals::decimal_text;
using decimals::right_keys;
using decimals::worked_answer;

class Syosu42 : public decimals::DecimalUnitTest {
 protected:
  void SetUp() override {
    DecimalUnitTest::SetUp();
    prepare("SYOSU42");
  }
};

TEST_F(Syosu42, PrepareDescribesTheUnit) {
  expect_prepared(
      "   小    数　　(2)",
      {"[1] 0.01が いくつ ------", "[2] 小数の 位 ----------", "[3] 小数の しくみ ------",
       "[4] 数 直 線 -----------", "[5] 大きさ くらべ ------", "[6] たし算 -------------",
       "[7] ひき算 -------------", "[8] m, kg を 小数で ----"},
      "小   数");
}

TEST_F(Syosu42, EverySetPassesWhenEveryAnswerIsRight) { expect_every_set_passes(); }

TEST_F(Syosu42, NoSetAsksAQuestionTwice) { expect_no_question_twice(10); }

TEST_F(Syosu42, PlaceDigitsAreDifferentAndTheLastIsWritten) {
  // Set 8 asks the places of ab.cde from the tens down to the thousandths.
  std::set<std::string> places;
  run_set(8, [&](int, int) {
    const std::string text = half_seen(2, 0, 40);
    const std::string number = text.substr(text.find_first_not_of(' '), 6);
    EXPECT_EQ(number.size(), 6u);
    EXPECT_EQ(number[2], '.');
    EXPECT_NE(number[0], '0');
    EXPECT_NE(number[5], '0');
    EXPECT_EQ(std::set<char>(number.begin(), number.end()).size(), 6u) << number;
    const size_t place = text.find("の ") + 3;
    places.insert(text.substr(place, text.find("の位") - place));
    return right_keys();
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(places.size(), 5u);
}

TEST_F(Syosu42, AQuestionGivenUpFailsTheSet) {
  run_set(24, [&](int, int) { return std::string("0<Enter>"); });
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

}  // namespace
}  // namespace pk
