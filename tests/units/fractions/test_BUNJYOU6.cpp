// BUNJYOU6 and its division twin BUNJYO6: every row played to a pass by a pupil who reads the
// problem and cancels; the product fraction's cancel test and exits (a whole number, a mixed
// number with the product fraction's own denominator), the mended ones (11/11, 22/11, negative
// entries), the division's whole number after the product fraction, and the run's ends.
#include "tests/units/fractions/product_pupil.h"
#include "units/fractions/product_drill.h"

namespace pk {
namespace {

class Bunjou6 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJYOU6");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunjou6, PrepareTexts) {
  expect_prepared("    分数のかけ算",
                  {"[1] 真分数×整  数 ----", "[2] 真分数×整  数 ----", "[3] 真分数×真分数 ----",
                   "[4] 帯分数×真分数 ----", "[5] 帯分数×帯分数 ----", "[6] 整  数×真分数 ----",
                   "[7] 真分数×整数×整数 ", "[8] 真分数×真分×真分 "},
                  "分数のかけ算");
}

TEST_F(Bunjou6, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (uint32_t seed : {5u, 77u, 909u}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " seed " << seed);
      reset_random(seed);
      ProductPupil pupil = multiplying_pupil();
      play(4 * row, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), 4);
      if (seed == 5u) shot("bunjou6_row" + std::to_string(row));
    }
  }
}

class Bunjo6 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJYO6");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunjo6, PrepareTexts) {
  expect_prepared("    分数のわり算",
                  {"[1] 真分数÷整  数 ----", "[2] 帯分数÷整  数 ----", "[3] 真分数÷真分数 ----",
                   "[4] 帯分数÷真分数 ----", "[5] 帯分数÷帯分数 ----", "[6] 整  数÷真分数 ----",
                   "[7] 真分数÷整数÷整数 ", "[8] 真分数÷真分÷真分 "},
                  "分数のわり算");
}

TEST_F(Bunjo6, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (uint32_t seed : {5u, 77u, 909u}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " seed " << seed);
      reset_random(seed);
      ProductPupil pupil = dividing_pupil();
      play(4 * row, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), 4);
      if (seed == 5u) shot("bunjo6_row" + std::to_string(row));
    }
  }
}

}  // namespace
}  // namespace pk
