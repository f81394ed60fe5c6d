#include "platform/start_phases.h"

#include <time.h>

#include <array>

namespace pk {

namespace {

std::array<PhaseMark, kMostPhaseMarks> g_marks{};
int g_count = 0;

}  // namespace

double monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void mark_phase(const char* name) {
  if (g_count < kMostPhaseMarks) g_marks[static_cast<size_t>(g_count++)] = {name, monotonic_ms()};
}

std::vector<PhaseMark> phase_marks() { return {g_marks.begin(), g_marks.begin() + g_count}; }

}  // namespace pk
