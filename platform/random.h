// The program's random generator. Units and tests depend on its exact values.
#pragma once
#include <cstdint>

namespace pk {

// x > 0: step and return the new value in [0, 1); x == 0: the last value again;
// x < 0: restart at a state fixed by x, then step (so -1 always gives 0.38856...).
float random_number(float x = 1.0f);
// Mix v into the state (state XOR v).
void seed_random(int32_t v);
// Tests: put the generator back to a known state (204 is the state at program start).
void reset_random(uint32_t state = 204);
uint32_t random_state();

}  // namespace pk
