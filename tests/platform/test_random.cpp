#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/random.h"

namespace pk {

namespace {
// The state whose next step gives the value top / 2^23: the step run backwards (the multiplier's
// inverse modulo 2^32 by Newton's iteration).
uint32_t state_before(uint32_t top) {
  const uint32_t a = 2058568021u;
  uint32_t inverse = a;
  for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
  return ((top << 9) - 1276750819u) * inverse;
}
}  // namespace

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

TEST(Random, BelowTakesTheProductInSinglePrecision) {
  // Values where single and double precision cut the product to different whole numbers.
  struct Case {
    uint32_t top;
    int n, single, double_precision;
  } const cases[] = {
      {7549747, 10, 9, 8},
      {7549747, 100, 90, 89},
      {1440468, 99, 17, 16},
  };
  for (const Case& c : cases) {
    reset_random(state_before(c.top));
    EXPECT_EQ(random_below(c.n), c.single) << c.top << " x " << c.n;
    EXPECT_FLOAT_EQ(random_number(0), static_cast<float>(c.top) / 8388608.0f);
    EXPECT_EQ(static_cast<int>(std::floor(static_cast<double>(random_number(0)) * c.n)),
              c.double_precision);
    reset_random(state_before(c.top));
    EXPECT_FLOAT_EQ(random_times(static_cast<float>(c.n)), static_cast<float>(c.single));
  }
  // x as for random_number: a negative x restarts first, so it draws the same every time.
  EXPECT_EQ(random_below(100, -1), 38);
  random_number();
  EXPECT_EQ(random_below(100, -1), 38);
}

}  // namespace pk
