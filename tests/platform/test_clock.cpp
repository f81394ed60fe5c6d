#include <gtest/gtest.h>

#include "platform/clock.h"

namespace pk {

TEST(Clock, VirtualClockGivesTimeOfDayDateAndTime) {
  VirtualClock vc = VirtualClock::at_time_of_day(23, 59, 50);
  set_clock(&vc);
  EXPECT_EQ(timer_seconds(), 86390);
  EXPECT_EQ(time_text(), "23:59:50");
  EXPECT_EQ(date_text(), "26/04/10");
  vc.sleep_ms(30000);  // across midnight the time of day starts again
  EXPECT_EQ(timer_seconds(), 20);
  EXPECT_EQ(date_text(), "26/04/11");
  vc.sleep_ms(-5);  // time never runs back
  EXPECT_EQ(timer_seconds(), 20);
  set_clock(nullptr);
  EXPECT_GE(timer_seconds(), 0);
  EXPECT_LT(timer_seconds(), 86400);
}

}  // namespace pk
