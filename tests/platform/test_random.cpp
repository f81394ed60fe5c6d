#include <gtest/gtest.h>

#include "platform/random.h"

namespace pk {

TEST(Random, FirstValuesFromTheStartState) {
  reset_random();
  EXPECT_FLOAT_EQ(random_number(1), 0.07400095f);
  EXPECT_FLOAT_EQ(random_number(), 0.92647302f);
  EXPECT_FLOAT_EQ(random_number(0), 0.92647302f);  // 0 repeats without stepping
  EXPECT_FLOAT_EQ(random_number(5), 0.08916664f);
}

TEST(Random, NegativeArgumentRestartsAtAFixedState) {
  reset_random();
  random_number();
  const float a = random_number(-1);
  EXPECT_NEAR(a, 0.38856, 1e-5);
  random_number();
  random_number();
  EXPECT_FLOAT_EQ(random_number(-1), a);
  EXPECT_FLOAT_EQ(random_number(0), a);
}

TEST(Random, SeedMixesByXorAndValuesStayInRange) {
  reset_random(100);
  seed_random(0x55);
  EXPECT_EQ(random_state(), 100u ^ 0x55u);
  for (int i = 0; i < 10000; ++i) {
    const float v = random_number();
    ASSERT_GT(v, 0.0f);  // an exact 0 is stepped over
    ASSERT_LT(v, 1.0f);
  }
}

}  // namespace pk
