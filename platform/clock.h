// Time of day and pauses behind one interface: the real clock in the program, a virtual one in
// tests.
#pragma once
#include <cstdint>
#include <string>

namespace pk {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 00:00 in local time (so the time of day is the value mod
  // 86400000).
  virtual int64_t local_ms() = 0;
  // Let time pass; the virtual clock only advances.
  virtual void sleep_ms(int64_t ms) = 0;
};

class RealClock : public Clock {
 public:
  int64_t local_ms() override;
  void sleep_ms(int64_t ms) override;
};

// Starts at a given local moment and moves only when told to (by pauses, polls and sounds).
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(int64_t start_local_ms) : now_(start_local_ms) {}
  // A day (2026-04-10) at the given time of day.
  static VirtualClock at_time_of_day(int hours, int minutes, int seconds);
  int64_t local_ms() override { return now_; }
  void sleep_ms(int64_t ms) override {
    if (ms > 0) now_ += ms;
  }
  void set_local_ms(int64_t v) { now_ = v; }

 private:
  int64_t now_;
};

// The clock in force; the real clock until set_clock is called. Not owned.
Clock& clock();
void set_clock(Clock* c);  // nullptr restores the real clock

// Local time of day in whole seconds since midnight.
int timer_seconds();
// "yy/mm/dd" and "hh:mm:ss".
std::string date_text();
std::string time_text();

}  // namespace pk
