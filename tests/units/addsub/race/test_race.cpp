// The race and challenge module of the grade-1 units: where the challenge list places its
// questions, and the pair orders the challenges ask from. The race and the challenge as each unit
// runs them are tested with the unit.
#include <set>
#include <utility>

#include "tests/units/unit_test.h"
#include "units/addsub/race/race.h"

namespace pk {

namespace {

using addsub::challenge_place;
using addsub::Pair;

TEST(ChallengeList, PlacesTenQuestionsToAColumnInFourColumns) {
  struct Case {
    int c, column, row;
  };
  const Case cases[] = {{1, 0, 2},    {2, 0, 3},    {10, 0, 11},  {11, 10, 2},
                        {20, 10, 11}, {31, 30, 2},  {40, 30, 11}, {41, 0, 2},
                        {65, 20, 6},  {80, 30, 11}, {81, 0, 2},   {99, 10, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    EXPECT_EQ(challenge_place(k.c).column, k.column);
    EXPECT_EQ(challenge_place(k.c).row, k.row);
  }
}

class PairOrders : public DrillTest {};

// Every pair once: the 66 with a sum up to ten, and all 121 of 0 to 10, each list shuffled (not
// in the order it was made).
TEST_F(PairOrders, HoldEveryPairOnce) {
  const auto check = [](const std::vector<Pair>& order, size_t size, int most_sum) {
    ASSERT_EQ(order.size(), size);
    std::set<std::pair<int, int>> pairs;
    size_t in_place = 0;
    for (size_t e = 0; e < order.size(); ++e) {
      const Pair& p = order[e];
      EXPECT_GE(p.a, 0);
      EXPECT_GE(p.b, 0);
      EXPECT_LE(p.a, 10);
      EXPECT_LE(p.b, 10);
      EXPECT_LE(p.a + p.b, most_sum);
      pairs.insert({p.a, p.b});
      if (size == 121 && static_cast<int>(e) == 11 * p.a + p.b) ++in_place;
    }
    EXPECT_EQ(pairs.size(), size);
    EXPECT_LT(in_place, 20u);
  };
  check(addsub::pairs_to_ten(), 66, 10);
  check(addsub::pairs_of_ten(), 121, 20);
}

}  // namespace

}  // namespace pk
