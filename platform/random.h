// The program's random generator. Units and tests depend on its exact values.
#pragma once
#include <cstdint>

namespace pk {

// x > 0: step and return the new value in [0, 1); x == 0: the last value again;
// x < 0: restart at a state fixed by x, then step (so -1 always gives 0.38856...).
float random_number(float x = 1.0f);
// The draw of a whole number 0 to n - 1, floor(random_number(x) x n), the product in single
// precision as every number of the program is: in double a value just under a whole number can
// stay under it where single precision rounds it up (x 10 at 0.8999999 gives 9, not 8).
int random_below(int n, float x = 1.0f);
// random_number(x) x n in single precision, for a draw that rounds the product or adds to it
// before it is cut to a whole number.
float random_times(float n, float x = 1.0f);
// Mix v into the state (state XOR v).
void seed_random(int32_t v);
// Tests: put the generator back to a known state (204 is the state at program start).
void reset_random(uint32_t state = 204);
uint32_t random_state();

}  // namespace pk
