#include "platform/random.h"

#include <cmath>
#include <cstring>

namespace pk {

namespace {
uint32_t state = 204;
float last_value = 0.0f;

float step() {
  for (;;) {
    state = state * 2058568021u + 1276750819u;
    const uint32_t top = state >> 9;  // bits 9 to 31
    if (top != 0) return static_cast<float>(top) / 8388608.0f;
  }
}
}  // namespace

float random_number(float x) {
  if (x == 0.0f) return last_value;
  if (x < 0.0f) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    state = (bits << 16) | (bits >> 16);
  }
  last_value = step();
  return last_value;
}

int random_below(int n, float x) {
  return static_cast<int>(std::floor(random_times(static_cast<float>(n), x)));
}

float random_times(float n, float x) { return random_number(x) * n; }

void seed_random(int32_t v) { state ^= static_cast<uint32_t>(v); }

void reset_random(uint32_t s) {
  state = s;
  last_value = 0.0f;
}

uint32_t random_state() { return state; }

}  // namespace pk
