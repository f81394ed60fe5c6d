#include <gtest/gtest.h>

#include "state/shared_state.h"

namespace pk {

TEST(SharedState, StartsEmptyAndResets) {
  shared.Selection = 12;
  shared.Shuffle2[10] = 4;
  shared.MenuLines[8] = "x";
  shared.RunResult = "合";
  reset_shared_state();
  EXPECT_EQ(shared.Selection, 0);
  EXPECT_EQ(shared.Shuffle2[10], 0);
  EXPECT_TRUE(shared.MenuLines[8].empty());
  EXPECT_TRUE(shared.RunResult.empty());
  EXPECT_EQ(shared.MissCount, 0.0f);
}

}  // namespace pk
