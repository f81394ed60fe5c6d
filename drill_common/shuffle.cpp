// RND0: three random orders of 1 to n from one swap sequence, so that Shuffle3(k) =
// Shuffle2(Shuffle2(k)) for every k (a unit relies on it).
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "state/shared_state.h"

namespace pk {

void RND0_from_digits(int n, const std::string& digit_text) {
  // The lists hold elements 0 to 10; a larger count is the caller's error.
  if (n > 10) raise_error(kErrSubscript, "RND0 " + std::to_string(n));
  auto& s1 = shared.Shuffle1;
  for (int k = 1; k <= n; ++k) s1[k] = static_cast<int16_t>(k);
  swap_pass(s1, n, digit_text);
  for (int k = 1; k <= n; ++k) shared.Shuffle2[k] = s1[k];
  swap_pass(s1, n, digit_text);
  for (int k = 1; k <= n; ++k) shared.Shuffle3[k] = s1[k];
  swap_pass(s1, n, digit_text);
}

int RND0_fill(double count) {
  int n = static_cast<int>(round_whole(count));
  if (n == 0) n = 9;
  seed_random(timer_seconds());
  RND0_from_digits(n, to_text(random_number(1)));
  return n;
}

}  // namespace pk
