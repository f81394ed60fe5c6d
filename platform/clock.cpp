#include "platform/clock.h"

#include <time.h>

#include <cstdio>
#include <ctime>

namespace pk {

int64_t RealClock::local_ms() {
  // <chrono> cannot be compiled to cp932 (its literals hold a micro sign), so POSIX calls here.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const int64_t utc_ms = static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  const std::time_t t = ts.tv_sec;
  std::tm lt{};
  localtime_r(&t, &lt);
  return utc_ms + static_cast<int64_t>(lt.tm_gmtoff) * 1000;
}

void RealClock::sleep_ms(int64_t ms) {
  if (ms <= 0) return;
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

VirtualClock VirtualClock::at_time_of_day(int hours, int minutes, int seconds) {
  // 2026-04-10 00:00 as days since the epoch: a school day, fixed so tests see one date.
  const int64_t day = 20553;
  return VirtualClock((day * 86400 + hours * 3600 + minutes * 60 + seconds) * 1000);
}

namespace {
RealClock real_clock;
Clock* current = &real_clock;

std::tm broken_down() {
  const int64_t ms = clock().local_ms();
  std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);  // local_ms is already local: no second zone shift
  return tm;
}
}  // namespace

Clock& clock() { return *current; }
void set_clock(Clock* c) { current = c ? c : &real_clock; }

int timer_seconds() {
  const int64_t ms = clock().local_ms();
  int64_t day_ms = ms % 86400000;
  if (day_ms < 0) day_ms += 86400000;
  return static_cast<int>(day_ms / 1000);
}

std::string date_text() {
  const std::tm tm = broken_down();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

std::string time_text() {
  const std::tm tm = broken_down();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace pk
