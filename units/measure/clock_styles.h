// The clocks of the three clock units, each defined in its unit's file (Tokei1.cpp, Tokei2.cpp,
// Tokei3.cpp) and named here so that the clock's tests can hold every unit's style against it.
#pragma once
#include "units/measure/clock_face.h"

namespace pk::measure {

extern const ClockStyle kTokei1Clock;
extern const ClockStyle kTokei2Clock;
extern const ClockStyle kTokei3Clock;

}  // namespace pk::measure
