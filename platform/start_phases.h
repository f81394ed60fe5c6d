// Timestamps of the start's phases, for the window bench: each mark names the phase that ends
// there, so a phase lasts from the mark before it. A mark costs one clock read and no allocation;
// the marks after the first kMostPhaseMarks are dropped (the start sets far fewer).
#pragma once
#include <vector>

namespace pk {

constexpr int kMostPhaseMarks = 32;

struct PhaseMark {
  const char* name;  // a literal
  double ms;         // the monotonic clock, in milliseconds
};

void mark_phase(const char* name);
std::vector<PhaseMark> phase_marks();
// The monotonic clock the marks are read from, in milliseconds.
double monotonic_ms();

}  // namespace pk
