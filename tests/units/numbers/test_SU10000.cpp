// SU10000: every row played to a pass, the edge cases of its list, and its screens.
#include <map>
#include <set>
#include <sstream>

#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"
#include "units/numbers/kanji_numerals.h"

namespace pk {
namespace {

using namespace su10000;

class Su10000 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU10000");
  }

  double answer(int column, int row) { return su10000::answer(column, row, value_of); }

  Pupil right() {
    return [this](int c, int r) { return keys_for(answer(c, r)); };
  }

  std::map<int, int> value_of;
};

TEST_F(Su10000, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{1, 7},  {3, 6},  {6, 20},  {11, 7}, {13, 5}, {16, 8},
                           {17, 5}, {20, 8}, {22, 12}, {27, 5}, {29, 7}, {32, 8}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    value_of.clear();
    expect_pass(c, right());
  }
}

TEST_F(Su10000, RowOneRangesByLevel) {
  struct Case {
    int selection, low, high;
  };
  for (const Case& c : {Case{1, 11, 99}, Case{2, 100, 998}, Case{4, 1000, 6998}}) {
    std::vector<int> asked;
    run_set(c.selection, reading_pupil(grid_value, asked));
    expect_fresh_in_range(asked, c.low, c.high);
  }
}

TEST_F(Su10000, RunsRiseOrFallByTheSetsStep) {
  const int steps[9] = {0, 500, 100, 100, 50, 10, 10, 5, 1};
  std::set<int> directions;
  for (int sel : {13, 14, 15, 16, 17, 18, 19, 20}) {
    run_set(sel, [&](int c, int r) {
      // The first number and the next one shown: their difference is the set's step, up or down.
      const int next = half_seen(4, 9, 2) == " ?" ? 2 : 1;
      const double a = number_at(5, 3, 4), b = number_at(5, 6 * next + 3, 4);
      EXPECT_EQ(std::abs(b - a), next * steps[sel - 12]) << sel;
      directions.insert(b > a ? 1 : -1);
      return keys_for(answer(c, r));
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
  EXPECT_EQ(directions, (std::set<int>{-1, 1}));
}

TEST_F(Su10000, AFailedQuestionEndsTheSetInEveryRow) {
  for (int sel : {5, 25, 29}) {
    SCOPED_TRACE(sel);
    run_set(sel, typing_zero);
    EXPECT_EQ(met(questions), (std::set<int>{1}));
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_TEXT(seen(0, 30, 3), "答は");
  }
}

TEST_F(Su10000, RowTwoTakesFullWidthDigitsAndShowsEachPlaceLabelled) {
  bool looked = false;
  run_set(5, [&](int c, int r) {
    if (header_question() == 1 && c == 31) {
      looked = true;
      // The thousands, hundreds and tens answered so far stand full-width in their fields.
      const int v = value_of[1];
      EXPECT_TEXT(seen(4, 22, 2), to_full_width(std::to_string(v / 1000)));
      EXPECT_TEXT(seen(4, 28, 2), to_full_width(std::to_string(v / 10 % 10)));
      shot("su10000_row2");
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Su10000, ScreensStandWhereTheyBelong) {
  for (int sel : {4, 9, 17, 21, 25, 31}) {
    bool looked = false;
    run_set(sel, [&](int c, int r) {
      if (!looked) {
        looked = true;
        shot("su10000_set" + std::to_string(sel));
      }
      return keys_for(answer(c, r));
    });
  }
  EXPECT_TEXT(seen(10, 35, 5), "10000");
}

}  // namespace
}  // namespace pk
